/*
 * Passes the index on unchanged to whatever is wired to OnAnimFinish.
 */
#include "character/anim_finish_event.h"

namespace bq {

void AnimFinishEvent::AnimFinish(int index) {
    OnAnimFinish.Invoke(index);
}

}  // namespace bq
