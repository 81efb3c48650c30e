#pragma once
// The character's looks: the two genders' parts, dress colour and face, on the character's own
// copies of its materials.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/runtime/ref.h"

namespace bq {

class Material;
class SkinnedMeshRenderer;
class Texture2D;
class Transform;

// A look: the objects that make it up, the dress colour and the face picture.
// `CharacterController.Gender`.
struct Gender {
    std::vector<Ref<Transform>> Parts;       // shown only while this look is selected
    Color DressColor = Color::white();       // colour of the character's dress material
    std::shared_ptr<Texture2D> FaceTexture;  // main texture of its face material
};

// What a look is put on: the character's fields of that name.
struct CharacterLookSlots {
    std::shared_ptr<Gender>& SellectedGender;
    std::shared_ptr<Material>& DressMaterial;
    std::shared_ptr<Material>& FaceMaterial;
    const std::vector<Ref<SkinnedMeshRenderer>>& BlendShapeSkinnedMeshRenderers;
};

class CharacterLooks {
  public:
    CharacterLooks() = delete;

    // Gives a fresh copy of the template its own dress and face materials, so recolouring one
    // character leaves every other copy alone: the body's slots that shared its main material
    // take the new dress material, the face takes the new face material.
    static void MakeOwnMaterials(SkinnedMeshRenderer* body, SkinnedMeshRenderer* face,
                                 std::shared_ptr<Material>& dress, std::shared_ptr<Material>& faceMaterial);
    // Switches to the look of `gender` (0 male, 1 female; any other keeps the current look but
    // shows it again): hides the old parts, sets blend shape 1, shows the new parts, colours the
    // dress and puts on the face.
    static void Apply(std::int32_t gender, const std::shared_ptr<Gender>& male,
                      const std::shared_ptr<Gender>& female, const CharacterLookSlots& slots);
};

}  // namespace bq
