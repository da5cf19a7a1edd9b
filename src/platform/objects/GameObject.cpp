#include "platform/objects/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/objects/Behaviour.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

GameObject::GameObject(Host& host, std::string name) : host_(&host), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components in reverse order of attachment.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_;
    if (nowActive == activeInHierarchy_) return;
    // Every flag of the subtree settles before any call, so that an OnEnable or OnDisable sees
    // the hierarchy as it now is, children included.
    SetActiveInSubtree(nowActive);
    ReportActivation(nowActive);
}

void GameObject::SetActiveInSubtree(bool active) {
    activeInHierarchy_ = active;
    // Children switched off by their own flag keep it, and so does everything below them.
    for (const auto& child : children_)
        if (child->activeSelf_) child->SetActiveInSubtree(active);
}

void GameObject::ReportActivation(bool active) {
    // A call on the way may have turned this object round again; it has then reported itself.
    if (activeInHierarchy_ != active) return;
    // Parents hear about it before their children, as they would in the authored order.
    if (active) host_->objects().OnHierarchyActivated(*this);
    else host_->objects().OnHierarchyDeactivated(*this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->ReportActivation(active);
}

GameObject& GameObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("\"" + name_ + "\" has no child " + std::to_string(index) + " (it has " +
                                std::to_string(children_.size()) + ")");
    return *children_[index];
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const auto& kids = current->children_;
        auto found = std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c->name_ == step; });
        if (found == kids.end()) return nullptr;
        current = found->get();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) {
        if (parent_) {
            // Already there: becomes the last child, as a fresh append would.
            auto mine = parent_->DetachChild(*this);
            parent_->AdoptChild(std::move(mine));
        }
        return;
    }
    for (const GameObject* up = newParent; up; up = up->parent_)
        if (up == this) throw std::invalid_argument("\"" + name_ + "\" cannot become a child of its own descendant");
    std::unique_ptr<GameObject> mine = parent_ ? parent_->DetachChild(*this) : host_->objects().ReleaseRoot(*this);
    if (newParent) {
        newParent->AdoptChild(std::move(mine));
    } else {
        host_->objects().AdoptRoot(std::move(mine));
        RefreshActiveInHierarchy(true);
    }
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (found == children_.end()) throw std::logic_error("\"" + child.name_ + "\" is not a child of \"" + name_ + "\"");
    std::unique_ptr<GameObject> detached = std::move(*found);
    children_.erase(found);
    detached->parent_ = nullptr;
    return detached;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject& adopted = *child;
    adopted.parent_ = this;
    children_.push_back(std::move(child));
    adopted.RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    host_->objects().OnComponentAttached(attached);
}

}  // namespace ashfront
