#pragma once

#include <memory>

namespace platform::scene {

// The liveness token every scene object and component owns. Handles keep a weak reference to
// it, so a handle to something destroyed reads empty instead of dangling.
struct LifeToken
{ };

// A weak handle to a scene object or component: every reference from one object or component
// to another is one of these, so a stale reference is a checked miss.
template <typename T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) { }
    Handle(T* target)
    {
        if (target) {
            m_Token = target->GetLifeToken();
            m_Target = target;
        }
    }
    template <typename U>
    Handle(const Handle<U>& other) : m_Token(other.Token()), m_Target(other.Get())
    { }

    T* Get() const { return m_Token.expired() ? nullptr : m_Target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    const std::weak_ptr<LifeToken>& Token() const { return m_Token; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::weak_ptr<LifeToken> m_Token;
    T* m_Target { nullptr };
};

// Base of everything a handle can point at.
class Lifetime
{
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    const std::shared_ptr<LifeToken>& GetLifeToken() const { return m_LifeToken; }

protected:
    // Makes every handle to this read empty now, before the memory goes (used while tearing down).
    void ExpireHandles() { m_LifeToken.reset(); }

private:
    std::shared_ptr<LifeToken> m_LifeToken { std::make_shared<LifeToken>() };
};

}
