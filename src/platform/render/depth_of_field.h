#pragma once

namespace bq {

// The depth-of-field post effect's settings as the desktop renderer reads them: a thin-lens
// model focused at a distance along the view axis. Values are stored as given; the renderer
// treats a focus distance at or behind the camera (zero or negative) as "nothing in focus".
struct DepthOfField {
    bool enabled = true;
    float focusDistance = 10.0f;  // world units along the camera's forward axis
    float aperture = 5.6f;        // f-stop, 0.1..32; smaller blurs more
    float focalLength = 50.0f;    // millimetres, 1..300; longer blurs more
};

}  // namespace bq
