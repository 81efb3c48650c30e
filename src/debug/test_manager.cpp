/*
 * Keeps an object switched off by deactivating it again every frame.
 */
#include "debug/test_manager.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/transform.h"

namespace bq {

Routine TestManager::HideObject(Transform* obj) {
    Ref<Transform> target(obj);
    for (;;) {
        // Looked up afresh each frame, since the object may go while the routine waits.
        Transform* t = target.Get();
        if (t == nullptr) co_return;
        t->gameObject().SetActive(false);
        co_await NextFrame{};
    }
}

}  // namespace bq
