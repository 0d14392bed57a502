/*
 * Exercises PoolManager, which keeps named pools of copies of a prefab and moves each copy between
 * a free list and a busy list. The fixture creates one manager and an inactive prefab; the tests
 * create pools on that manager, take and return instances, and read both lists through FindPool.
 * Limited pools reuse their oldest busy instance when nothing is free, while unlimited ones make
 * another copy. The last test reaches the manager through PoolGenerator instead of calling it
 * directly.
 */
#include "game/utilities/PoolManager.h"

#include "engine/core/Transform.h"
#include "game/support/GameTestSupport.h"
#include "game/utilities/PoolGenerator.h"

namespace {

using namespace OrvanePackages::Tech;
using gametest::GameWorld;

class Pools : public GameWorld {
protected:
    // The base class goes first, since the objects created here need its world.
    void SetUp() override {
        GameWorld::SetUp();
        m_Pools = &engine::GameObject::Create("PoolManager").AddComponent<PoolManager>();
        m_Prefab = &engine::GameObject::Create("Coin");
        // Copies of an inactive prefab would start inactive too, so an active instance shows that
        // GetInstance switched it on.
        m_Prefab->SetActive(false);
    }
    // Dereferences the result of FindPool, so the pool must exist. Use PoolExists where that is in
    // question.
    const PoolManager::Pool& Pool(const std::string& name) { return *m_Pools->FindPool(name); }

    PoolManager* m_Pools = nullptr;
    engine::GameObject* m_Prefab = nullptr;
};

TEST_F(Pools, InitialInstancesWaitInactiveUnderTheManager) {
    // Active this time, so that the inactive instances below are the work of the pool and not
    // inherited from the prefab.
    m_Prefab->SetActive(true);
    m_Pools->CreatePool("Coins", m_Prefab, 3, true);
    const auto& pool = Pool("Coins");
    ASSERT_EQ(pool.m_FreeInstances.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* instance = pool.m_FreeInstances[i].get();
        // Names are the prefab's name plus a running index: Coin0, Coin1, Coin2.
        EXPECT_EQ(instance->name, "Coin" + std::to_string(i));
        EXPECT_FALSE(instance->activeSelf());
        EXPECT_EQ(instance->transform().parent(), &m_Pools->transform());
    }
    // A second pool of the same name changes nothing.
    m_Pools->CreatePool("Coins", m_Prefab, 10, false);
    EXPECT_EQ(Pool("Coins").m_FreeInstances.size(), 3u);
    EXPECT_TRUE(Pool("Coins").m_LimitedPool);
}

TEST_F(Pools, LimitedPoolRecyclesItsOldest) {
    m_Pools->CreatePool("Coins", m_Prefab, 4, true);
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* instance = m_Pools->GetInstance("Coins");
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->activeSelf());
        out.push_back(instance);
    }
    // Handed out from the top of the stack: the last made first.
    EXPECT_EQ(out[0]->name, "Coin3");
    out[1]->transform().SetParent(nullptr);
    // All four are out in the order Coin3, Coin2, Coin1, Coin0. The fifth request takes Coin3 from
    // the front of the busy list and puts it at the back, so Coin2 is now the oldest and the next
    // to be reused.
    engine::GameObject* again = m_Pools->GetInstance("Coins");
    EXPECT_EQ(again, out[0]);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().parent(), &m_Pools->transform());
    EXPECT_EQ(Pool("Coins").m_BusyInstances.back(), again);
    EXPECT_EQ(Pool("Coins").m_BusyInstances.front(), out[1]);
    EXPECT_EQ(Pool("Coins").m_BusyInstances.size(), 4u);
}

TEST_F(Pools, EmptyLimitedPoolGivesNothing) {
    m_Pools->CreatePool("None", m_Prefab, 0, true);
    // There is neither a free instance to hand out nor a busy one to take back, so callers of a
    // limited pool have to expect null.
    EXPECT_EQ(m_Pools->GetInstance("None"), nullptr);
}

TEST_F(Pools, UnlimitedPoolGrows) {
    m_Pools->CreatePool("Bricks", m_Prefab, 1, false);
    engine::GameObject* first = m_Pools->GetInstance("Bricks");
    // The single prepared instance is already out, so this one has to be made on request, and the
    // first stays with its holder.
    engine::GameObject* second = m_Pools->GetInstance("Bricks");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Pool("Bricks").m_BusyInstances.size(), 2u);
}

TEST_F(Pools, FreeingTwiceKeepsOneFreeEntry) {
    m_Pools->CreatePool("Coins", m_Prefab, 2, true);
    engine::GameObject* coin = m_Pools->GetInstance("Coins");
    coin->transform().SetParent(nullptr);
    m_Pools->FreeInstance("Coins", *coin);
    // A second entry for the same coin would later hand one object to two callers. The free list
    // must end at 2, not 3.
    m_Pools->FreeInstance("Coins", *coin);
    const auto& pool = Pool("Coins");
    EXPECT_EQ(pool.m_FreeInstances.size(), 2u);
    EXPECT_TRUE(pool.m_BusyInstances.empty());
    EXPECT_FALSE(coin->activeSelf());
    // The coin was detached while in use, so returning it also has to put it back under the
    // manager.
    EXPECT_EQ(coin->transform().parent(), &m_Pools->transform());
}

TEST_F(Pools, UnknownPoolsAndMissingTemplatesAreReported) {
    engine::LogCapture capture;
    EXPECT_EQ(m_Pools->GetInstance("Nope"), nullptr);
    m_Pools->FreeInstance("Nope", *m_Prefab);
    m_Pools->CreatePool("Empty", nullptr, 5, false);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "There is no pool for the object Nope ! can't return any object"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "There is no pool for the object Nope ! can't free this object"));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "There is no prefab for the pool Empty"));
    // A pool without a prefab is still registered under its name, but it has nothing to copy, so a
    // request gives null even though the pool is unlimited.
    EXPECT_TRUE(m_Pools->PoolExists("Empty"));
    EXPECT_EQ(m_Pools->GetInstance("Empty"), nullptr);
}

TEST_F(Pools, FreeAndReleaseWholePools) {
    m_Pools->CreatePool("Coins", m_Prefab, 3, true);
    engine::GameObject* a = m_Pools->GetInstance("Coins");
    engine::GameObject* b = m_Pools->GetInstance("Coins");
    // Takes back the two instances that are out, which brings the free list to all three again.
    m_Pools->FreePool("Coins");
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Pool("Coins").m_FreeInstances.size(), 3u);

    engine::Ref<engine::GameObject> kept = m_Pools->GetInstance("Coins");
    // The references are copied first because the pool and its lists are gone after ReleasePool. A
    // Ref tests false once its object is destroyed, which a raw pointer could not show.
    std::vector<engine::Ref<engine::GameObject>> free(Pool("Coins").m_FreeInstances.begin(),
                                                      Pool("Coins").m_FreeInstances.end());
    m_Pools->ReleasePool("Coins");
    EXPECT_FALSE(m_Pools->PoolExists("Coins"));
    // The destruction is checked after a frame has passed, not straight after the call.
    Frames(1);
    for (auto& f : free)
        EXPECT_FALSE(f);
    EXPECT_TRUE(kept); // still with its holder
}

TEST_F(Pools, DemonstrationGeneratorPlacesInstances) {
    auto& generator = engine::GameObject::Create("Generator");
    generator.transform().SetPosition(engine::Vector3(1, 2, 3));
    // The generator is switched off while its fields are filled in. Its start-up code creates the
    // pool on activation, and would otherwise run before the prefab and the limit are set.
    generator.SetActive(false);
    auto& component = generator.AddComponent<PoolGenerator>();
    component.m_PoolObject = m_Prefab;
    component.m_isLimited = true;
    generator.SetActive(true);
    // Checked without running a frame: the pool is there as soon as the generator is activated.
    ASSERT_TRUE(m_Pools->PoolExists("TestPool"));
    Seconds(1.0f);
    const auto& pool = Pool("TestPool");
    EXPECT_EQ(pool.m_BusyInstances.size(), 4u);
    for (auto& instance : pool.m_BusyInstances)
        EXPECT_EQ(instance->transform().position(), engine::Vector3(1, 2, 3));
}

} // namespace
