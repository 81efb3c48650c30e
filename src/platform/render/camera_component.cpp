/*
 * Registers the first willing camera as the shared main view and builds a fresh maths camera from
 * the live transform, lens fields and screen size on request.
 */
#include "platform/render/camera_component.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"

namespace bq {

void CameraComponent::Awake() {
    if (isMain && !main) main = this;
}

void CameraComponent::OnDestroy() {
    // Destroying another camera leaves main alone, and no remaining camera is promoted here.
    if (main == this) main = nullptr;
}

int CameraComponent::pixelWidth() const {
    return runtime().screenWidth;
}
int CameraComponent::pixelHeight() const {
    return runtime().screenHeight;
}

Camera CameraComponent::camera() const {
    Camera result;
    result.position = transform().position();
    result.rotation = transform().rotation();
    result.fieldOfView = fieldOfView;
    result.nearClipPlane = nearClipPlane;
    result.farClipPlane = farClipPlane;
    result.pixelWidth = pixelWidth();
    result.pixelHeight = pixelHeight();
    return result;
}

}  // namespace bq
