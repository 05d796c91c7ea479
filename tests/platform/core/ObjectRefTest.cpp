/*
 * Checks when Ref handles to objects, transforms and behaviours go empty. A handle must read as
 * null as soon as Destroy is called on its target or on something above it, although the object
 * itself is removed later, at Settle. The fixture builds a chain of three objects and keeps both
 * raw pointers and handles to them.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "support/HookLog.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::Recorder;
using test::SceneTestContext;

// A small hierarchy with a handle to every part of it.
class ObjectRefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = ctx.makeObject("Root");
    child = ctx.makeObject("Child", &root->transform());
    grandchild = ctx.makeObject("Grandchild", &child->transform());
    rootRef = root;
    childRef = child;
    grandchildRef = grandchild;
    childTransformRef = &child->transform();
    behaviourRef = grandchild->AddComponent<Recorder>();
  }

  SceneTestContext ctx;
  // Unlike the handles, these raw pointers are not cleared by a destroy. After Settle, use only
  // those whose object was kept.
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  GameObject* grandchild = nullptr;
  Ref<GameObject> rootRef, childRef, grandchildRef;
  Ref<Transform> childTransformRef;
  Ref<Recorder> behaviourRef;
};

TEST_F(ObjectRefTest, HandlesToAHierarchyEmptyTheMomentItsRootIsDestroyed) {
  const size_t objects = ctx.engine().world().objectCount();

  Destroy(root);

  // Nothing is freed yet, yet no handle hands the object out any more.
  EXPECT_EQ(ctx.engine().world().objectCount(), objects);
  for (const Ref<GameObject>* ref : {&rootRef, &childRef, &grandchildRef}) {
    EXPECT_FALSE(*ref);
    EXPECT_EQ(ref->get(), nullptr);
  }
  EXPECT_FALSE(childTransformRef);
  EXPECT_FALSE(behaviourRef);
  // Converting an emptied handle to a base type must give an empty handle too, not revive the old
  // pointer.
  EXPECT_EQ(Ref<Behaviour>(behaviourRef).get(), nullptr);

  ctx.engine().Settle();
  // Destroying the root takes its child and grandchild along, which makes three objects.
  EXPECT_EQ(ctx.engine().world().objectCount(), objects - 3);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(behaviourRef);
}

TEST_F(ObjectRefTest, DestroyingASubtreeLeavesHandlesAboveItAlone) {
  Destroy(child);
  ctx.engine().Settle();

  EXPECT_EQ(rootRef.get(), root);
  EXPECT_EQ(root->transform().childCount(), 0);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandchildRef);
  EXPECT_FALSE(behaviourRef);
}

TEST_F(ObjectRefTest, BehaviourHandleEmptiesWithTheBehaviourAlone) {
  // Made while the behaviour is still alive, to show that handles of different types to one target
  // empty together.
  Ref<Behaviour> asBase = behaviourRef;
  ASSERT_EQ(asBase.get(), behaviourRef.get());

  Destroy(behaviourRef.get());

  EXPECT_FALSE(behaviourRef);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(grandchildRef.get(), grandchild);
  EXPECT_EQ(grandchild->GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectRefTest, EmptyHandlesCompareEqualWhateverTheyOnceHeld) {
  Ref<GameObject> never;
  EXPECT_FALSE(rootRef == never);

  Destroy(root);

  // A handle that lost its object equals one that never had any, so no trace of the old target
  // takes part in the comparison.
  EXPECT_TRUE(rootRef == never);
  EXPECT_TRUE(childRef == nullptr);
}

}  // namespace
}  // namespace tv
