/*
 * Exercises objects in a live runtime: lookup by name and tag, activity through the parent chain,
 * component search, messages, destruction and reparenting. Destruction happens in two stages, a
 * request and then the end of a frame, so those tests call Destroy, step the runtime once, and
 * only then look at what is left. Handles are used where a pointer would dangle after that step.
 * The parent links matter throughout, as activity, component search, destruction and placement all
 * follow them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Object.hpp"

namespace {

using engine::Behaviour;
using engine::Object;
using engine::Vec3;

// Counts the "OnLoot" messages it hears. The handler is registered in Awake, so it is in place
// before a test sends anything, and it captures this, so it must not be called once the component
// is gone.
class Counter : public Behaviour {
public:
    using Behaviour::Behaviour;
    int hits = 0;
    void Awake() override { Listen("OnLoot", [this] { ++hits; }); }
};

// Adds nothing to its base: it exists so that a search for Counter has to match a derived type.
class SpecialCounter : public Counter {
public:
    using Counter::Counter;
};

using ObjectTest = test_support::RuntimeFixture;

TEST_F(ObjectTest, FindSkipsInactiveAndFollowsCreationOrder) {
    Object* a = runtime->CreateObject("twin");
    Object* b = runtime->CreateObject("twin");
    a->SetTag("Grave");
    b->SetTag("Grave");
    Object* c = runtime->CreateObject("other");
    c->SetTag("Grave");
    EXPECT_EQ(Object::Find("twin"), a);
    a->SetActive(false);
    EXPECT_EQ(Object::Find("twin"), b);
    // Creation order decides: b was made before c, and the inactive a is left out even though it
    // carries the tag.
    EXPECT_EQ(Object::FindAllWithTag("Grave"), (std::vector<Object*>{b, c}));
    EXPECT_EQ(Object::FindWithTag("Grave"), b);
    EXPECT_EQ(Object::Find("missing"), nullptr);
}

TEST_F(ObjectTest, ActiveInHierarchyNeedsEveryAncestor) {
    Object* root = runtime->CreateObject("root");
    Object* mid = runtime->CreateObject("mid");
    Object* leaf = runtime->CreateObject("leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    root->SetActive(false);
    // activeSelf reads only the object's own flag, which switching the root off does not touch;
    // activeInHierarchy also needs each ancestor to be on.
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Unlike SetActive, this writes the flag of each descendant, so a later SetActive(true) on the
    // root alone cannot bring them back.
    root->SetActiveRecursively(false);
    EXPECT_FALSE(mid->activeSelf());
    EXPECT_FALSE(leaf->activeSelf());
    root->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "the descendants' own flags stay off";
    root->SetActiveRecursively(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
}

TEST_F(ObjectTest, GetComponentFindsDerivedKindsAndChildren) {
    Object* parent = runtime->CreateObject("parent");
    Object* child = runtime->CreateObject("child");
    child->transform().SetParent(&parent->transform());
    auto* special = child->AddComponent<SpecialCounter>();
    // GetComponent looks at the one object and does not go down to the child.
    EXPECT_EQ(parent->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Counter>(), special);
    EXPECT_EQ(child->GetComponent<Counter>(), special);
    child->SetActive(false);
    // An inactive child is passed over unless the call asks for inactive ones with true.
    EXPECT_EQ(parent->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Counter>(true), special);
    EXPECT_EQ(parent->GetComponent<engine::Transform>(), &parent->transform());
}

TEST_F(ObjectTest, SendMessageReachesEveryListenerAndNeedsNone) {
    Object* o = runtime->CreateObject("box");
    auto* first = o->AddComponent<Counter>();
    auto* second = o->AddComponent<Counter>();
    second->SetEnabled(false);
    o->SendMessage("OnLoot");
    // Nothing listens for this name, and the send must pass without effect.
    o->SendMessage("OnNothing");
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 1) << "a disabled behaviour still hears messages";
}

TEST_F(ObjectTest, DestroyingAComponentLeavesTheObject) {
    Object* o = runtime->CreateObject("o");
    auto* counter = o->AddComponent<Counter>();
    // The handle turns false when its component goes, so it can be tested after the step; the
    // counter pointer itself must not be followed by then.
    engine::Handle<Counter> handle(counter);
    Object::Destroy(counter);
    EXPECT_EQ(o->GetComponent<Counter>(), counter) << "still there until the end of the frame";
    runtime->Step(0.1f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(Object::Find("o"), o);
}

TEST_F(ObjectTest, DestroyingAParentTakesItsChildren) {
    Object* parent = runtime->CreateObject("parent");
    Object* child = runtime->CreateObject("child");
    child->transform().SetParent(&parent->transform());
    engine::Handle<Object> childHandle(child);
    Object* survivor = runtime->CreateObject("survivor");
    // Detaching and attaching again must leave one sound link to the parent, so that the child
    // still goes with it.
    child->transform().SetParent(nullptr);
    child->transform().SetParent(&parent->transform());
    Object::Destroy(parent);
    runtime->Step(0.1f);
    EXPECT_FALSE(childHandle);
    // The whole list is compared, so a leftover parent or child would show here.
    EXPECT_EQ(runtime->objects(), (std::vector<Object*>{survivor}));
}

TEST_F(ObjectTest, DestroyingAChildDetachesItFromItsParent) {
    Object* parent = runtime->CreateObject("parent");
    Object* child = runtime->CreateObject("child");
    child->transform().SetParent(&parent->transform());
    Object::Destroy(child);
    runtime->Step(0.1f);
    // The parent lives on, and an entry for the destroyed child would leave it pointing at freed
    // memory.
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPlacement) {
    Object* parent = runtime->CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    Object* child = runtime->CreateObject("child");
    // The child lies 4 along world +z from the parent. With the parent's +x pointing along world
    // -z, that is -4 on its x axis, and dividing by its scale of 2 gives the local x of -2. The
    // child's own scale of 1 becomes 0.5 for the same reason.
    child->transform().SetPosition({10, 0, 4});
    child->transform().SetParent(&parent->transform());
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().x, -2, 1e-4) << "the parent's +x is world -z";
    EXPECT_NEAR(child->transform().localScale().x, 0.5f, 1e-5);
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
    EXPECT_EQ(parent->transform().Find("nobody"), nullptr);
}

}  // namespace
