#include "Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) {
        owner_->Insert(this);
    }
}

TComponent::~TComponent() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
    if (owner_) {
        owner_->Remove(this);
    }
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    const AnsiString key = name.LowerCase();
    for (TComponent* component : components_) {
        if (component->Name().LowerCase() == key) {
            return component;
        }
    }
    return nullptr;
}

void TComponent::Remove(TComponent* component) {
    const auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) {
        components_.erase(it);
    }
}

void DestroyComponent(TComponent* component) {
    if (component == nullptr) {
        return;
    }
    try {
        component->BeforeDestruction();
    } catch (...) {
        delete component;
        throw;
    }
    delete component;
}

void TDataModule::AfterConstruction() {
    if (OnCreate) {
        OnCreate(this);
    }
}
