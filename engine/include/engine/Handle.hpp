#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Anything that a Handle may point at. Its token dies when the thing is really destroyed
// (at the end of the frame of a Destroy), which is what makes handles test false.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<char> LifeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// A weak reference to an object or component: null once its target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) alive_ = static_cast<const Tracked*>(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !alive_.expired(); }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
