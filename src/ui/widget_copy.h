#pragma once
// Copies of template widgets that live in the scene (the flying money icon, the floating
// muscle-gain text).

namespace bq {

class GameObject;
class Image;
class Text;
class Transform;

// Makes a new, inactive object under `parent` with a copy of `source`'s widget: the same
// name, rect placement, local rotation and scale, and the widget's look. The copy is shown by
// activating its object. Children of the source are not copied.
Image* CopyImage(const Image& source, Transform* parent);
Text* CopyText(const Text& source, Transform* parent);

}  // namespace bq
