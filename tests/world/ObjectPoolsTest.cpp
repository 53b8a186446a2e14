/*
 * Tests the object pool that hands out, takes back and grows its instances and stays alive across
 * scene loads. The fixture registers a play scene that builds a new pool object on each load, so a
 * reload puts a second pool beside the surviving one. One slot starts empty to test growth and the
 * other starts with two instances to test reuse and order. A probe component on both templates
 * records where each instance stood when it was enabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "world/ObjectPools.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::ObjectPools;
using game::PoolSlot;

/// The fixture's pool fills its first two slots only: one that starts empty and one made two up front.
constexpr PoolSlot kEmpty = PoolSlot::Food, kPair = PoolSlot::PickupFlash;

/// Remembers where its object stood each time it was switched on.
class EnableProbe : public engine::ComponentOf<EnableProbe> {
public:
    // One entry per enable, oldest first, so back() tells where the latest one happened.
    std::vector<Vec3> enabledAt;
    void OnEnable() override { enabledAt.push_back(Object().Position()); }
};

class ObjectPoolsTest : public ::testing::Test {
protected:
    ObjectPoolsTest() {
        for (int i = 0; i < 2; ++i) {
            templates[i] = engine.CreateTemplate(i == 0 ? "Empty" : "Pair");
            templates[i]->AddComponent<EnableProbe>();
        }
        // Each scene load builds a pool object, as every play scene does.
        engine.Scenes().Register("ScenePlay", [this](engine::Engine& e) {
            auto* pool = e.CreateObject("ObjectPools")->AddComponent<ObjectPools>();
            // The prefab list is filled after AddComponent has returned, so the instances have to
            // be built later than that, when the list is complete.
            pool->theObjectPrefabs = {{templates[0], 0}, {templates[1], 2}};
            // The reference tests false once its object is destroyed, which is how a later test
            // sees that the second pool has gone.
            built.push_back(pool->Object().GetRef());
        });
        engine.Scenes().Register("SceneMenu", [](engine::Engine& e) { e.CreateObject("Menu"); });
        // The play scene has to be registered before it can be loaded, and Instance() is read
        // after the load because the scene is what creates the pool.
        Load("ScenePlay");
        pool = ObjectPools::Instance();
    }

    void Load(const char* scene) {
        engine.Scenes().LoadScene(scene);
        engine.RunFrame(1.0f / 60.0f);
        engine.RunFrame(1.0f / 60.0f);
    }

    engine::Engine engine;
    GameObject* templates[2] = {};
    std::vector<engine::Ref<GameObject>> built;
    ObjectPools* pool = nullptr;
};

// The first slot asks for 0 instances and the second for 2, so an empty list is a normal starting
// state and not an error.
TEST_F(ObjectPoolsTest, BuildsInactiveInstancesUnderThePoolBeforeTheFirstFrame) {
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->listPool.size(), 2u);
    EXPECT_TRUE(pool->Instances(kEmpty).empty());
    ASSERT_EQ(pool->Instances(kPair).size(), 2u);
    for (GameObject* instance : pool->Instances(kPair)) {
        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(instance->Parent(), &pool->Object());
        EXPECT_FALSE(instance->IsTemplate());
    }
}

TEST_F(ObjectPoolsTest, EmptySlotGrowsOnFirstRequestAndReusesThatInstance) {
    GameObject* first = pool->GetPooledObject(kEmpty, {1.0f, 2.0f, 0.0f});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Position(), (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(first->Parent(), &pool->Object());
    // A grown copy is made where it is asked for, so it is enabled there.
    EXPECT_EQ(first->GetComponent<EnableProbe>()->enabledAt.back(), (Vec3{1.0f, 2.0f, 0.0f}));
    ASSERT_EQ(pool->Instances(kEmpty).size(), 1u);

    // After the return, a request for a different place has to move this instance instead of
    // growing the list to two.
    pool->Deactivate(first);
    EXPECT_EQ(pool->GetPooledObject(kEmpty, {3.0f, 4.0f, 0.0f}), first);
    EXPECT_EQ(pool->Instances(kEmpty).size(), 1u);
}

TEST_F(ObjectPoolsTest, AllBusyGrowsByOneAndEarlierInstancesComeFirst) {
    GameObject* a = pool->GetPooledObject(kPair, {});
    GameObject* b = pool->GetPooledObject(kPair, {});
    EXPECT_EQ(a, pool->Instances(kPair)[0]);
    EXPECT_EQ(b, pool->Instances(kPair)[1]);
    GameObject* c = pool->GetPooledObject(kPair, {5.0f, 0.0f, 0.0f});
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    ASSERT_EQ(pool->Instances(kPair).size(), 3u);
    EXPECT_EQ(pool->Instances(kPair)[2], c);

    // Returned in reverse order on purpose: b comes back first, but a is handed out because the
    // search follows the list and not the order of return.
    pool->Deactivate(b);
    pool->Deactivate(a);
    EXPECT_EQ(pool->GetPooledObject(kPair, {}), a);
    EXPECT_EQ(pool->Instances(kPair).size(), 3u);
}

TEST_F(ObjectPoolsTest, HandsOutSwitchedOnBeforeMoved) {
    GameObject* instance = pool->GetPooledObject(kPair, {7.0f, 8.0f, 0.0f});
    pool->Deactivate(instance);
    ASSERT_EQ(pool->GetPooledObject(kPair, {-3.0f, 9.0f, 0.0f}), instance);
    // On reuse, an OnEnable handler sees the place of the previous use, (7, 8), while the caller
    // receives the instance at (-3, 9). A component that needs its new position cannot read it in
    // OnEnable, unlike one on a freshly grown copy.
    const auto& enabledAt = instance->GetComponent<EnableProbe>()->enabledAt;
    EXPECT_EQ(enabledAt.back(), (Vec3{7.0f, 8.0f, 0.0f}));
    EXPECT_EQ(instance->Position(), (Vec3{-3.0f, 9.0f, 0.0f}));
}

TEST_F(ObjectPoolsTest, ReturnedInstanceKeepsItsLastParent) {
    GameObject* wall = pool->GetPooledObject(kPair, {0.0f, 12.0f, 0.0f});
    // Detaches the instance the way the generator leaves its walls at the scene root. Neither
    // Deactivate nor the next request may put it back under the pool.
    wall->SetParent(nullptr);
    pool->Deactivate(wall);
    EXPECT_EQ(wall->Parent(), nullptr);
    ASSERT_EQ(pool->GetPooledObject(kPair, {0.0f, 24.0f, 0.0f}), wall);
    EXPECT_EQ(wall->Parent(), nullptr);
    EXPECT_EQ(wall->Position(), (Vec3{0.0f, 24.0f, 0.0f}));
}

TEST_F(ObjectPoolsTest, DeactivateAcceptsObjectsFromOutsideThePool) {
    GameObject* other = engine.CreateObject("Other");
    pool->Deactivate(other);
    EXPECT_FALSE(other->ActiveSelf());
    // Null is accepted too, and the call has to return without doing anything.
    pool->Deactivate(nullptr);
}

// Covers three kinds of instance in play: one detached from the pool, one grown on request and one
// simply in use. Unlike Deactivate, DeactivateAll also puts each of them back under the pool, and
// that is what carries the detached one through the scene change.
TEST_F(ObjectPoolsTest, DeactivateAllBringsEveryInstanceBackAndTheyOutliveThePlayScene) {
    GameObject* detached = pool->GetPooledObject(kPair, {0.0f, 5.0f, 0.0f});
    detached->SetParent(nullptr);
    GameObject* grown = pool->GetPooledObject(kEmpty, {2.0f, 0.0f, 0.0f});
    GameObject* busy = pool->GetPooledObject(kPair, {});
    std::vector<engine::Ref<GameObject>> refs{detached->GetRef(), grown->GetRef(), busy->GetRef()};

    pool->DeactivateAll();
    for (const auto& list : pool->listPool)
        for (GameObject* instance : list) {
            EXPECT_FALSE(instance->ActiveSelf());
            EXPECT_EQ(instance->Parent(), &pool->Object());
        }
    // Moving back under the pool keeps the world position; only the parent and the active state
    // change.
    EXPECT_EQ(detached->Position(), (Vec3{0.0f, 5.0f, 0.0f}));

    Load("SceneMenu");
    Load("ScenePlay");
    for (const auto& ref : refs) EXPECT_TRUE(ref) << "a pooled instance went with the scene";
    EXPECT_EQ(ObjectPools::Instance(), pool);
    // The detached instance was first in its list and is inactive again, so it is the first one
    // handed out in the new scene.
    EXPECT_EQ(pool->GetPooledObject(kPair, {}), detached);
}

TEST_F(ObjectPoolsTest, SecondPoolInALaterSceneRemovesItselfAndCallsReachTheFirst) {
    // Held by value, so the comparison after the two loads is with the list as it was before them.
    const std::vector<GameObject*> instances = pool->Instances(kPair);
    Load("SceneMenu");
    Load("ScenePlay");
    ASSERT_EQ(built.size(), 2u);
    EXPECT_TRUE(built[0]);
    EXPECT_FALSE(built[1]) << "the newcomer should have destroyed its own object";

    int pools = 0;
    // Counts the pools among all of the engine's objects, since Instance() alone could not reveal
    // a second one.
    for (GameObject* object : engine.AllObjects())
        if (object->GetComponent<ObjectPools>()) ++pools;
    EXPECT_EQ(pools, 1);

    ASSERT_EQ(ObjectPools::Instance(), pool);
    EXPECT_EQ(pool->Instances(kPair), instances);
    GameObject* taken = pool->GetPooledObject(kPair, {});
    EXPECT_NE(std::find(instances.begin(), instances.end(), taken), instances.end());
}


// Compares the pool's own record of active instances with a full walk after every step. The steps
// build on one another: a later one uses the instances that earlier ones stored in a, b and grown.
TEST_F(ObjectPoolsTest, ActiveListsHoldWhatAWalkOverEveryInstanceFinds) {
    GameObject* holder = engine.CreateObject("Holder");
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* grown = nullptr;
    // Every way an instance comes into play or leaves it, in turn.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"taken", [&] { a = pool->GetPooledObject(kPair, {}); }},
        {"grown", [&] { grown = pool->GetPooledObject(kEmpty, {1.0f, 0.0f, 0.0f}); }},
        {"second taken", [&] { b = pool->GetPooledObject(kPair, {}); }},
        {"returned", [&] { pool->Deactivate(a); }},
        {"taken again", [&] { a = pool->GetPooledObject(kPair, {}); }},
        {"moved under another", [&] { b->SetParent(holder); }},
        {"its parent switched off", [&] { holder->SetActive(false); }},
        {"its parent switched on", [&] { holder->SetActive(true); }},
        {"switched off directly", [&] { grown->SetActive(false); }},
        {"all returned", [&] { pool->DeactivateAll(); }},
        {"taken after all", [&] { a = pool->GetPooledObject(kPair, {}); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        for (const PoolSlot slot : {kEmpty, kPair}) {
            std::vector<GameObject*> walked;
            for (GameObject* instance : pool->Instances(slot))
                if (instance->ActiveInHierarchy()) walked.push_back(instance);
            // Copied before sorting, so the pool's list keeps its order. Both sides are sorted
            // because only membership matters here, not order.
            std::vector<GameObject*> kept = pool->Active(slot);
            std::sort(walked.begin(), walked.end());
            std::sort(kept.begin(), kept.end());
            EXPECT_EQ(kept, walked) << "after the step \"" << name << "\", slot " << static_cast<int>(slot);
        }
    }
}

}  // namespace
