/*
 * Gives a character its own material copies and dresses it in one of two looks. The copies are
 * handed back through references, and Apply colours and textures whatever the slots hold at that
 * moment, so they have to exist before Apply for the dress colour and face to land on them.
 */
#include "character/character_looks.h"

#include <string>

#include "platform/math/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"

namespace bq {

void CharacterLooks::MakeOwnMaterials(SkinnedMeshRenderer* body, SkinnedMeshRenderer* face,
                                      std::shared_ptr<Material>& dress,
                                      std::shared_ptr<Material>& faceMaterial) {
    if (body != nullptr) {
        // Slots are matched by material name, not by pointer, so separate materials with the same
        // name all end up on the one new copy.
        const std::string mainName = body->material()->name;
        dress = std::make_shared<Material>(*body->material());
        std::vector<std::shared_ptr<Material>> slots = body->materials();
        for (std::shared_ptr<Material>& slot : slots) {
            if (slot && slot->name == mainName) slot = dress;
        }
        body->SetMaterials(std::move(slots));
    }
    if (face != nullptr) {
        faceMaterial = std::make_shared<Material>(*face->material());
        face->SetMaterial(faceMaterial);
    }
}

void CharacterLooks::Apply(std::int32_t gender, const std::shared_ptr<Gender>& male,
                           const std::shared_ptr<Gender>& female, const CharacterLookSlots& slots) {
    auto showParts = [](const std::shared_ptr<Gender>& look, bool shown) {
        if (!look) return;
        for (const Ref<Transform>& part : look->Parts) {
            if (Transform* t = part.Get()) t->gameObject().SetActive(shown);
        }
    };
    // Hiding comes before showing, so a part listed in both looks, or a look applied again, ends
    // up visible.
    showParts(slots.SellectedGender, false);

    if (gender == 0 || gender == 1) {
        for (const Ref<SkinnedMeshRenderer>& ref : slots.BlendShapeSkinnedMeshRenderers) {
            SkinnedMeshRenderer* mesh = ref.Get();
            if (mesh && mesh->blendShapeCount() >= 2)
                mesh->SetBlendShapeWeight(1, gender == 0 ? 0.0f : 100.0f);
        }
        // The slot is a reference, so this changes the character's own field although slots is
        // const.
        slots.SellectedGender = gender == 0 ? male : female;
    }

    showParts(slots.SellectedGender, true);
    if (slots.SellectedGender) {
        if (slots.DressMaterial) slots.DressMaterial->color = slots.SellectedGender->DressColor;
        if (slots.FaceMaterial) slots.FaceMaterial->mainTexture = slots.SellectedGender->FaceTexture;
    }
}

}  // namespace bq
