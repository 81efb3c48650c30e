/*
 * Carries objects and components from creation to removal and calls their hooks on the way. New
 * components are registered at once but reach Sync only when no creation hold is open; Sync
 * compares their flags with live_ and calls Awake, OnEnable or OnDisable to match. Destroy only
 * marks and queues; RemoveDestroyed later hands the queue to DestroyNow, which runs the last hooks
 * and leaves the rest to Kill. Removed objects wait in a graveyard until the outermost
 * UserCodeScope ends, so code that runs hooks while holding raw pointers needs a scope around it.
 */
#include "platform/runtime/scene.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/layout_changes.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace bq {

Scene::Scene(Runtime& runtime) : runtime_(runtime) {}

Scene::~Scene() {
    DestroyAll();
}

Scene::UserCodeScope::~UserCodeScope() {
    // Scopes nest by count. A DestroyNow inside a frame lowers the depth from 2 to 1 and frees
    // nothing; the frame's own scope, going from 1 to 0, frees everything.
    if (--scene_.userCodeDepth_ == 0) scene_.FreeGraveyard();
}

Scene::CreationHold::CreationHold(Scene& scene) : scene_(scene) {
    ++scene_.holdDepth_;
}

Scene::CreationHold::~CreationHold() {
    // A builder that instantiates another template nests holds, so the inner one releases nothing
    // and the whole tree wakes together when the outer one ends.
    if (--scene_.holdDepth_ == 0) scene_.ReleaseHeld();
}

// ---- Making objects ------------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    if (parent && (!parent->alive() || parent->gameObject().dying_)) parent = nullptr;
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    // Kill finds the object's slot through this index, so whatever moves entries of objects_ must
    // rewrite it, as Compact does.
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    raw->transform_.parent_ = parent;
    raw->transform_.Siblings().push_back(&raw->transform_);
    raw->activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy_;
    return raw;
}

GameObject* Scene::Instantiate(const Template& builder, Transform* parent) {
    if (!builder) return nullptr;
    GameObject* root = nullptr;
    {
        CreationHold hold(*this);
        root = builder(*this, parent);
        // A builder may have put its root elsewhere. It is moved while the hold is still open, so
        // Awake already sees the final parent.
        if (root && parent && root->transform_.parent_ != parent) root->transform_.SetParent(parent, false);
    }
    return root && root->alive() ? root : nullptr;
}

void Scene::RegisterComponent(Component& component) {
    registry_.Add(component);
    GameObject& object = component.gameObject();
    // A component added to an object already doomed shares its fate.
    for (Transform* t = &object.transform_; t; t = t->parent_) {
        // Destroy flags only the top object of a doomed tree, not the objects below it, so the
        // walk has to go all the way up to the root.
        if (t->owner_->destroyPending_) component.destroyPending_ = true;
    }
    if (holdDepth_ > 0) {
        // Held weakly: a component destroyed before the hold ends reads as empty in ReleaseHeld
        // and never wakes.
        held_.emplace_back(&component);
        return;
    }
    UserCodeScope scope(*this);
    component.heldBack_ = false;
    Sync(component);
}

void Scene::ReleaseHeld() {
    UserCodeScope scope(*this);
    // Creation work may itself run builders (and hold more); loop until nothing is left.
    while (!held_.empty()) {
        // Hooks run here with no hold open, so a builder they call releases its own components in
        // a nested call. Taking the batch out first keeps that call from syncing these entries
        // too.
        std::vector<Ref<Component>> batch = std::move(held_);
        held_.clear();
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.Get();
            if (!component) continue;
            component->heldBack_ = false;
            Sync(*component);
        }
    }
}

// ---- Lifecycle of a component --------------------------------------------------------------

void Scene::Sync(Component& c) {
    // Safe to call again at any time: when the flags and live_ already agree, no hook runs.
    if (!c.alive() || c.dying_) return;
    GameObject& object = c.gameObject();
    // A lambda, not a value, because Awake may deactivate the object or start its removal, and the
    // answer is needed again afterwards.
    auto present = [&] { return object.activeInHierarchy_ && !object.dying_ && !c.heldBack_; };
    if (present() && !c.awakened_) {
        // Set before the call, so a nested Sync caused by Awake does not run Awake a second time.
        c.awakened_ = true;
        c.Awake();
        if (!c.alive() || c.dying_) return;
    }
    // enabled_ counts only here: a disabled component on an active object still gets Awake, but no
    // OnEnable until it is enabled.
    const bool shouldBeLive = present() && c.awakened_ && c.enabled_;
    // The flag changes before the hook, so a hook that flips the state again (an OnEnable
    // that deactivates its own object) gets the matching opposite hook from the nested sync.
    if (shouldBeLive && !c.live_) {
        c.live_ = true;
        registry_.Wake(c);
        QueueStart(c);
        c.OnEnable();
    } else if (!shouldBeLive && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    // Routines depend on the object being active, not on enabled_: disabling just the component
    // leaves them running.
    if (c.alive() && !object.activeInHierarchy_) StopRoutines(c);
}

void Scene::QueueStart(Component& c) {
    // Start runs once in a component's life. One that is enabled, disabled and enabled again
    // before the next frame still has a single queue entry.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void Scene::StopRoutines(Component& c) {
    runtime_.routines().StopAll(&c);
}

void Scene::MarkActive(GameObject& object, std::vector<GameObject*>& changed) {
    const Transform* parent = object.transform_.parent_;
    const bool now = object.activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
    // An unchanged object ends the descent, since its children depend on it alone. Turning on a
    // parent whose child has activeSelf_ false leaves that child and everything below it
    // untouched.
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    changed.push_back(&object);
    for (Transform* child : object.transform_.children_) MarkActive(*child->owner_, changed);
}

void Scene::RefreshActive(GameObject& object) {
    // Flags first, for the whole subtree, so that hooks see a consistent hierarchy (a
    // parent's OnEnable finds its active children); then the hooks, parents first. Sync
    // reads the current state, so hooks that change it again meanwhile are handled by the
    // nested refresh they cause.
    std::vector<GameObject*> changed;
    MarkActive(object, changed);
    if (changed.empty()) return;
    // A hook may destroy objects later in the list; the scope keeps their memory, and Sync passes
    // over components that are no longer alive.
    UserCodeScope scope(*this);
    for (Component* c : ComponentsOf(changed)) Sync(*c);
}

// ---- Frame passes --------------------------------------------------------------------------

void Scene::RunStarts() {
    // Swap so that components enabled during these Starts wait for the next frame's.
    startBatch_.swap(startQueue_);
    for (const Ref<Component>& ref : startBatch_) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component disabled since it was queued is dropped, but startQueued_ is already false,
        // so its next OnEnable queues it again.
        if (c->started_ || !c->live_ || c->destroyPending_) continue;
        c->started_ = true;
        // RunUpdates parks components that have not started, so this one has to be woken once
        // started_ is set.
        registry_.Wake(*c);
        c->Start();
    }
    // Must end empty: the next swap makes this vector the queue that new components join.
    startBatch_.clear();
}

void Scene::RunUpdates() {
    // The size is taken once: components added during the pass are not updated by it.
    constexpr auto pass = ComponentRegistry::Pass::Update;
    const std::size_t count = registry_.size(pass);
    for (std::size_t i = 0; i < count; ++i) {
        if (!registry_.mayRun(i, pass)) continue;
        Component* c = registry_.at(i, pass);
        if (!c || c->emptyUpdate_ || !c->started_ || !c->live_ || c->destroyPending_) {
            // A parked entry is not looked at again until it is woken, so any change that makes a
            // component eligible must call Wake, as Sync and RunStarts do.
            registry_.Park(i, pass);
            continue;
        }
        c->Update();
        if (c->emptyUpdate_) registry_.Skip(pass, *c);
    }
}

void Scene::RunLateUpdates() {
    constexpr auto pass = ComponentRegistry::Pass::LateUpdate;
    // Counted anew, so components added during Update are in range, but started_ keeps them out
    // until RunStarts has reached them in a later frame.
    const std::size_t count = registry_.size(pass);
    for (std::size_t i = 0; i < count; ++i) {
        if (!registry_.mayRun(i, pass)) continue;
        Component* c = registry_.at(i, pass);
        if (!c || c->emptyLateUpdate_ || !c->started_ || !c->live_ || c->destroyPending_) {
            registry_.Park(i, pass);
            continue;
        }
        c->LateUpdate();
        if (c->emptyLateUpdate_) registry_.Skip(pass, *c);
    }
}

void Scene::RemoveDestroyed() {
    // OnDestroy may destroy more; those go in this same stage.
    while (!doomed_.empty()) {
        // The entries are weak. If a parent and then its child were destroyed, removing the parent
        // takes the child along, and the child's entry reads as nullptr and matches neither cast.
        std::vector<Ref<Object>> batch = std::move(doomed_);
        doomed_.clear();
        for (const Ref<Object>& ref : batch) {
            Object* target = ref.Get();
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
    }
}

void Scene::Compact() {
    registry_.Compact();
    // Like the full component list, the object list is only searched: its holes wait until
    // they are many.
    if (!ComponentRegistry::ManyHoles(objectHoles_, objects_.size())) return;
    // Closes the holes without changing creation order: with [A, hole, C], C moves to slot 1, its
    // sceneIndex_ becomes 1 and the size 2.
    std::size_t out = 0;
    for (auto& object : objects_) {
        if (!object) continue;
        object->sceneIndex_ = out;
        objects_[out++] = std::move(object);
    }
    objects_.resize(out);
    objectHoles_ = 0;
}

// ---- Removing objects ----------------------------------------------------------------------

void Scene::Destroy(GameObject* object) {
    if (!object || !object->alive() || object->destroyPending_ || object->dying_) return;
    object->destroyPending_ = true;
    // The marks keep the whole subtree out of Start, Update and LateUpdate from now on, and its
    // routines stop at once; OnDisable and OnDestroy wait for RemoveDestroyed.
    for (Component* c : ComponentsOf(Subtree(*object))) {
        c->destroyPending_ = true;
        StopRoutines(*c);
    }
    doomed_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || !component->alive() || component->destroyPending_ || component->dying_) return;
    component->destroyPending_ = true;
    StopRoutines(*component);
    doomed_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
    // Works on an object already queued by Destroy too: its entry in doomed_ then reads as empty.
    if (object) DestroyNow(*object);
}

void Scene::DestroyImmediate(Component* component) {
    if (component) DestroyNow(*component);
}

void Scene::DestroyNow(GameObject& object) {
    if (!object.alive() || object.dying_) return;
    UserCodeScope scope(*this);
    // Hooks run in two full rounds, OnDisable for the whole tree and then OnDestroy, so no
    // OnDestroy in this tree comes before another component's OnDisable.
    std::vector<GameObject*> tree = Subtree(object);
    // Dying objects never wake or enable again, whatever the hooks below do.
    for (GameObject* o : tree) o->dying_ = true;
    for (Component* c : ComponentsOf(tree)) {
        StopRoutines(*c);
        if (c->alive() && c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
    // The tree is read again because the OnDisable hooks may have changed it.
    for (Component* c : ComponentsOf(Subtree(object))) {
        // A component that never had Awake gets no OnDestroy. The flag goes up before the hook, so
        // an OnDestroy that destroys its own component immediately does not run twice.
        if (c->alive() && c->awakened_ && !c->destroyHookDone_) {
            c->destroyHookDone_ = true;
            c->OnDestroy();
        }
    }
    // A hook may have destroyed an ancestor immediately, which removed this object as well.
    if (!object.alive()) return;
    if (Transform* above = object.transform_.parent_) {
        above->LayoutChanged();
    } else {
        layoutChanges_.Bump();
    }
    auto& siblings = object.transform_.Siblings();
    // Only the top is unlinked. The descendants keep their links, which the last walk over the
    // subtree follows.
    std::erase(siblings, &object.transform_);
    object.transform_.parent_ = nullptr;
    object.transform_.Moved();
    // The current subtree, so that children made by the hooks go too.
    for (GameObject* o : Subtree(object)) Kill(*o);
}

void Scene::DestroyNow(Component& c) {
    if (!c.alive() || c.dying_) return;
    UserCodeScope scope(*this);
    c.dying_ = true;
    StopRoutines(c);
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (c.awakened_ && !c.destroyHookDone_) {
        c.destroyHookDone_ = true;
        c.OnDestroy();
    }
    // The hooks may have removed the whole object, and this component with it.
    if (!c.alive()) return;
    Kill(c);
    auto& owned = c.gameObject().components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != owned.end()) {
        // Kept, not freed: one of the component's own methods may still be running further up the
        // stack.
        deadComponents_.push_back(std::move(*it));
        owned.erase(it);
        c.gameObject().found_.clear();
        ++c.gameObject().componentChanges_;
        c.gameObject().transform_.LayoutChanged();
    }
}

void Scene::Kill(Component& c) {
    c.dying_ = true;
    c.live_ = false;
    StopRoutines(c);
    // No hooks run here; callers have to run them first, because from this point handles read as
    // empty.
    registry_.Remove(c);
    c.EndLife();
}

void Scene::Kill(GameObject& object) {
    for (auto& c : object.components_) Kill(*c);
    ++object.componentChanges_;
    layoutChanges_.Bump();
    // The transform has a life token of its own, so handles to it must be ended separately.
    object.transform_.EndLife();
    object.EndLife();
    auto& slot = objects_[object.sceneIndex_];
    if (slot.get() == &object) {
        // The slot stays behind as a hole, so the sceneIndex_ of every other object remains valid
        // until Compact.
        deadObjects_.push_back(std::move(slot));
        ++objectHoles_;
    }
}

void Scene::FreeGraveyard() {
    // Moved out first: destructors of game components may, against advice, touch the scene.
    auto objects = std::move(deadObjects_);
    // Locals are destroyed in reverse order, so components removed on their own are freed before
    // the objects that owned them.
    auto components = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
}

void Scene::UnloadForSceneChange() {
    UserCodeScope scope(*this);
    // A copy, since DestroyNow takes entries out of roots_. Only the root's mark is read:
    // dontDestroyOnLoad_ on a child does not save it.
    std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) {
        if (root->alive() && !root->owner_->dontDestroyOnLoad_) DestroyNow(*root->owner_);
    }
}

void Scene::DestroyAll() {
    UserCodeScope scope(*this);
    // Rounds, since OnDestroy may make new objects.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        std::vector<Transform*> roots = roots_;
        for (Transform* root : roots) {
            if (root->alive()) DestroyNow(*root->owner_);
        }
    }
    doomed_.clear();
    startQueue_.clear();
    held_.clear();
}

// ---- Lookup --------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        // A bare name matches at any depth, the oldest object first. Leading slashes are already
        // gone, so "/HUD" searches the same way and is not tied to the roots.
        for (const auto& object : objects_) {
            if (object && object->name == path) return object.get();
        }
        return nullptr;
    }
    const std::string_view first = path.substr(0, slash);
    for (Transform* root : roots_) {
        // A path starts at a root: "HUD/Score" looks for "Score" from each root named "HUD" until
        // one of them has it.
        if (root->name() != first) continue;
        if (Transform* found = root->Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* root : roots_) out.push_back(root->owner_);
    return out;
}

namespace {

void CollectDepthFirst(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectDepthFirst(child->gameObject(), out);
}

}  // namespace

std::vector<GameObject*> Scene::Subtree(GameObject& object) {
    // Parents before children, siblings in order: the order hooks run in.
    std::vector<GameObject*> out;
    CollectDepthFirst(object, out);
    return out;
}

std::vector<Component*> Scene::ComponentsOf(const std::vector<GameObject*>& objects) {
    // A flat copy, so hooks may add or remove components while the caller walks the list.
    std::vector<Component*> out;
    for (GameObject* object : objects) {
        for (auto& c : object->components_) out.push_back(c.get());
    }
    return out;
}

}  // namespace bq
