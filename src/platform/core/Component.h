#pragma once

#include "AnsiString.h"

#include <functional>
#include <vector>

class TComponent;
using TNotifyEvent = std::function<void(TComponent* sender)>;

// A component has an owner, which destroys it, and owns others in turn.
// Owned components are destroyed in the reverse order of their creation; a
// component destroyed on its own leaves its owner's list first.
class TComponent {
public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    TComponent* Owner() const { return owner_; }
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name) { name_ = name; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_[static_cast<std::size_t>(index)]; }
    // The owned component of that name (compared without regard to case), or null.
    TComponent* FindComponent(const AnsiString& name) const;

    // Runs once the most derived constructor has finished (see MakeComponent).
    virtual void AfterConstruction() {}
    // Runs before the destructor when the component is destroyed through
    // DestroyComponent. A destructor may not throw, so clean-up work that may
    // belongs here, where its exception can reach the one who destroys.
    virtual void BeforeDestruction() {}

    int Tag = 0;

private:
    void Insert(TComponent* component) { components_.push_back(component); }
    void Remove(TComponent* component);

    TComponent* owner_ = nullptr;
    AnsiString name_;
    std::vector<TComponent*> components_;
};

// Creates a component and runs its AfterConstruction, the way the framework
// does once a constructor has returned.
template <typename T, typename... Args> T* MakeComponent(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    component->AfterConstruction();
    return component;
}

// Destroys a component the way the framework does: BeforeDestruction first,
// then the destructor. The component is gone even when BeforeDestruction
// throws; the exception then goes on to the caller. Null does nothing.
void DestroyComponent(TComponent* component);

// A non-visual container whose OnCreate runs after construction.
class TDataModule : public TComponent {
public:
    using TComponent::TComponent;
    void AfterConstruction() override;

    TNotifyEvent OnCreate;
};
