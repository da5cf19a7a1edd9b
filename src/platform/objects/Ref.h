#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace ashfront {

// Thrown when game code reaches through a reference whose object is gone (or was never set).
// The frame driver catches it like any other fault: the call ends, the error is logged.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything a Ref can point at. Each tracked object carries a token that dies with it,
// so references held elsewhere notice the destruction without any registry.
class Tracked {
public:
    Tracked(const Tracked&) : token_(std::make_shared<char>()) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

protected:
    Tracked() = default;

private:
    template <class T> friend class Ref;
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

// A non-owning reference that reads as empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), token_(object ? static_cast<const Tracked*>(object)->token_ : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : object_; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T& Deref() const {
        T* object = get();
        if (object == nullptr) throw MissingReferenceError("reference to an object that does not exist");
        return *object;
    }

    T* object_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace ashfront
