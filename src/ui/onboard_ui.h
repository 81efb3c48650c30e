#pragma once
// The onboarding hints: the pointing finger.

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/date_time_offset.h"
#include "platform/runtime/ref.h"

namespace bq {

class GameObject;

// The pointing finger that teaches a new player the loop (tap the character, sell the muscle,
// buy the next weight) once, and afterwards comes back to point at the character whenever the
// player has not lifted for a while. The hint sequence runs on the game manager's object, so
// it keeps going while this object is hidden (a versus match hides it).
class OnboardUI : public Component {
  public:
    Ref<GameObject> BicepTouchPosition;  // designer: where the finger asks for a tap
    Ref<GameObject> Finger;              // designer: the finger graphic
    DateTimeOffset LastBicepTime;        // local time of the last lift; the earliest time at first
    float RemindBicepClickSeconds = 15;  // designer: idle seconds before the tap reminder
    bool FirstStart = false;             // the first-start lesson is done (saved as "FirstStart")

    void Start() override;

    // The hint sequence: the lesson on a first start, then the reminder, forever.
    Routine RemindTouch();

  private:
    static Routine RemindTouchFor(Ref<OnboardUI> self);
    void PlaceFingerOnBicep();
    void ShowMaxScoreLine(bool shown);
    void ShowFinger(bool shown);
    double SecondsSinceLastBicep() const;
};

}  // namespace bq
