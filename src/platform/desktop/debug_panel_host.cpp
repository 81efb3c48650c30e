/*
 * Rebuilds a whole options window from the registry on each call, keeping no widget values of its
 * own. Draw walks the option sets, then their categories, placing properties before actions;
 * PropertyRow chooses one property's widget and Tooltip attaches to whichever item was submitted
 * last. An edit happens on a local copy read through the getter, and reaches the setter only when
 * ImGui reports a change. ImGui's paired calls have to balance on each path, including the early
 * exits.
 */
#include "platform/desktop/debug_panel_host.h"

#include <algorithm>

#include <imgui.h>

#include <cfloat>
#include <climits>
#include <string>
#include <variant>

#include "platform/services/debug_panel_registry.h"

namespace bq {

namespace {

void Tooltip(const DebugOptionAttributes& a, const std::string& name) {
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(name.c_str());
    if (!a.description.empty()) ImGui::TextDisabled("%s", a.description.c_str());
    ImGui::EndTooltip();
}

void PropertyRow(const DebugProperty& p) {
    // ImGui shows only the text before "##" but hashes the whole string, so properties sharing a
    // label stay separate widgets while their names differ.
    const std::string id = p.label() + "##" + p.name;
    ImGui::BeginDisabled(p.readOnly());
    const DebugValue value = p.get ? p.get() : DebugValue{};
    const auto& a = p.attributes;
    // Both ends must be set and strictly ascending before they are dereferenced below; a range of
    // 5 to 5 gets a plain input field.
    const bool ranged = a.rangeMin && a.rangeMax && *a.rangeMin < *a.rangeMax;
    switch (p.type) {
        case DebugValueType::Bool: {
            // The type is tested first because std::get throws on a mismatch; a value of another
            // type shows as unchecked, or as zero in the numeric cases.
            bool v = std::holds_alternative<bool>(value) && std::get<bool>(value);
            if (ImGui::Checkbox(id.c_str(), &v) && p.set) p.set(v);
            break;
        }
        case DebugValueType::Int: {
            int v = std::holds_alternative<int>(value) ? std::get<int>(value) : 0;
            // The cast drops any fraction, so an increment of 2.5 steps by 2, and by 200 for the
            // fast step.
            const int step = a.increment ? static_cast<int>(*a.increment) : 1;
            // A slider reports changes while it is dragged, whereas typed text counts only on
            // Enter, so half-typed numbers never reach the setter.
            bool changed = ranged ? ImGui::SliderInt(id.c_str(), &v, static_cast<int>(*a.rangeMin),
                                                     static_cast<int>(*a.rangeMax))
                                  : ImGui::InputInt(id.c_str(), &v, step, step * 100,
                                                    ImGuiInputTextFlags_EnterReturnsTrue);
            if (changed && p.set) p.set(v);
            break;
        }
        case DebugValueType::Float: {
            float v = std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f;
            const float step = a.increment ? static_cast<float>(*a.increment) : 0.1f;
            bool changed = ranged ? ImGui::SliderFloat(id.c_str(), &v, static_cast<float>(*a.rangeMin),
                                                       static_cast<float>(*a.rangeMax))
                                  : ImGui::InputFloat(id.c_str(), &v, step, step * 10.0f, "%.3f",
                                                      ImGuiInputTextFlags_EnterReturnsTrue);
            if (changed && p.set) p.set(v);
            break;
        }
        case DebugValueType::Double: {
            double v = std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0;
            const double step = a.increment ? *a.increment : 1.0;
            bool changed = false;
            if (ranged) {
                // SliderScalar takes untyped pointers, so the bounds must be doubles to match
                // ImGuiDataType_Double.
                double lo = *a.rangeMin, hi = *a.rangeMax;
                changed = ImGui::SliderScalar(id.c_str(), ImGuiDataType_Double, &v, &lo, &hi, "%.3f");
            } else {
                changed = ImGui::InputDouble(id.c_str(), &v, step, step * 100.0, "%.2f",
                                             ImGuiInputTextFlags_EnterReturnsTrue);
            }
            if (changed && p.set) p.set(v);
            break;
        }
    }
    ImGui::EndDisabled();
    Tooltip(a, p.name);
}

}  // namespace

void DebugPanelHost::Draw(DebugPanelRegistry& registry, const DebugPanelStats& stats, bool& open) {
    if (!open) return;
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    // Tall enough for a whole options object on a phone-shaped window, wide enough for the
    // longest option names.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A display 700 high gives 676, one 900 high is held to 760, and an unset size falls back to
    // 460.
    const float height = display.y > 0 ? std::clamp(display.y - 24.0f, 460.0f, 760.0f) : 460.0f;
    const float width = display.x > 0 ? std::clamp(display.x - 24.0f, 360.0f, 460.0f) : 360.0f;
    ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.92f);
    // Begin returns false when the window is collapsed, yet End is still required.
    if (!ImGui::Begin("Debug options", &open)) {
        ImGui::End();
        return;
    }
    ImGui::TextDisabled("frame %.1f ms, %.1f ms average", stats.frameMs, stats.averageMs);
    ImGui::TextDisabled("%dx%d px, time scale %.2f, %d objects", stats.surfaceWidth, stats.surfaceHeight,
                        stats.timeScale, stats.objects);
    ImGui::Separator();
    const auto sets = registry.sets();
    if (sets.empty()) ImGui::TextWrapped("No options are registered.");
    for (const DebugOptionSet* set : sets) {
        // The set's address scopes the ids, so equal category or property names in two sets do not
        // collide.
        ImGui::PushID(set);
        // One options object shows its categories at the top level; several get a header each.
        const bool shown =
            sets.size() == 1 || ImGui::CollapsingHeader(set->name().c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        if (shown) {
            for (const std::string& category : set->Categories()) {
                if (!ImGui::TreeNodeEx(category.c_str(),
                                       ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_Framed)) {
                    // A closed node pushed nothing, so TreePop must be skipped.
                    continue;
                }
                for (const DebugProperty* p : set->PropertiesIn(category)) PropertyRow(*p);
                for (const DebugAction* a : set->ActionsIn(category)) {
                    // The action runs in the middle of drawing; rows already placed above show its
                    // effect on the next frame.
                    if (ImGui::Button((a->label() + "##" + a->name).c_str()) && a->invoke) a->invoke();
                    Tooltip(a->attributes, a->name);
                }
                ImGui::TreePop();
            }
        }
        ImGui::PopID();
    }
    ImGui::End();
}

}  // namespace bq
