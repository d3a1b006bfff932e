#include "platform/core/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Probe : public TComponent {
public:
    Probe(TComponent* owner, std::string probeName, std::vector<std::string>& events)
        : TComponent(owner), name(std::move(probeName)), log(events) {}
    ~Probe() override { log.push_back(name); }
    std::string name;
    std::vector<std::string>& log;
};

class Module : public TDataModule {
public:
    explicit Module(std::vector<std::string>& events) : TDataModule(nullptr), log(events) {
        OnCreate = [this](TComponent*) {
            this->log.push_back(constructed ? "create after constructor" : "too early");
        };
        constructed = true;
    }
    std::vector<std::string>& log;
    bool constructed = false;
};

} // namespace

TEST(Component, TheOwnerDestroysWhatItOwnsInReverseOrderOfCreation) {
    std::vector<std::string> log;
    auto* root = new Probe(nullptr, "root", log);
    new Probe(root, "first", log);
    auto* second = new Probe(root, "second", log);
    new Probe(second, "grandchild", log);
    new Probe(root, "third", log);
    delete root;
    EXPECT_EQ(log, (std::vector<std::string>{"root", "third", "second", "grandchild", "first"}));
}

TEST(Component, OneDestroyedOnItsOwnLeavesItsOwner) {
    std::vector<std::string> log;
    Probe root(nullptr, "root", log);
    auto* child = new Probe(&root, "child", log);
    child->SetName("Child");
    EXPECT_EQ(root.FindComponent("CHILD"), child);
    delete child;
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_EQ(root.FindComponent("child"), nullptr);
}

TEST(DataModule, OnCreateRunsAfterTheConstructorHasFinished) {
    std::vector<std::string> log;
    Module* module = MakeComponent<Module>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"create after constructor"}));
    delete module;
}
