#pragma once
// Templates ("prefabs"): builder functions that make a fresh object tree.

#include <functional>

namespace bq {

class GameObject;
class Scene;
class Transform;

// A builder that makes a fresh object tree under parent (nullptr: at the root of the scene)
// and returns its root. Scene::Instantiate runs it; creation work of everything it makes
// waits until it returns, so a builder can set designer fields after AddComponent.
using Template = std::function<GameObject*(Scene& scene, Transform* parent)>;

}  // namespace bq
