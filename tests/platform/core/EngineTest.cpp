#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;

std::vector<std::string> journal;

class Recorder : public engine::ComponentOf<Recorder> {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    GameObject* buddy = nullptr;
    int updates = 0;

    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
    void Update() override {
        ++updates;
        journal.push_back(label + ".Update");
    }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    void RemapReferences(const engine::CloneMap& map) override { map.Fix(buddy); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    /// Objects a, b, c and d, made in that order into `objects`, each with a C labelled after it.
    template <class C>
    std::vector<C*> Lettered(std::vector<GameObject*>& objects) {
        std::vector<C*> made;
        for (const char* label : {"a", "b", "c", "d"}) {
            objects.push_back(engine.CreateObject(label));
            made.push_back(objects.back()->AddComponent<C>(label));
        }
        return made;
    }
    Engine engine;
};

TEST_F(EngineTest, HandlersRunInTheEngineOrder) {
    engine.CreateObject("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, ObjectCreatedInactiveAwakesOnFirstActivation) {
    GameObject* parent = engine.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = engine.CreateObject("child", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    child->SetActive(false);
    parent->SetActive(true);  // the child stays off: its own flag is off
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(EngineTest, DestroyHappensAtTheEndOfTheFrameWithChildren) {
    GameObject* root = engine.CreateObject("root");
    auto* rootRec = root->AddComponent<Recorder>("root");
    GameObject* child = engine.CreateObject("child", root);
    child->AddComponent<Recorder>("child");
    auto ref = child->GetRef();
    Frame();
    journal.clear();
    engine.Destroy(root);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
    auto has = [](const std::string& s) { return std::find(journal.begin(), journal.end(), s) != journal.end(); };
    EXPECT_TRUE(has("root.OnDisable") && has("root.OnDestroy") && has("child.OnDestroy"));
    EXPECT_FALSE(has("root.Update"));
    (void)rootRec;
    EXPECT_TRUE(engine.AllObjects().empty());
}

TEST_F(EngineTest, TemplateCopyClonesValuesAndPointsInsideReferencesAtTheCopy) {
    GameObject* tpl = engine.CreateTemplate("tpl");
    GameObject* part = engine.CreateTemplate("part", tpl);
    part->SetLocalPosition({1.0f, 2.0f, 0.0f});
    GameObject* outside = engine.CreateObject("outside");
    auto* rec = tpl->AddComponent<Recorder>("t");
    rec->buddy = part;
    auto* partRec = part->AddComponent<Recorder>("p");
    partRec->buddy = outside;
    EXPECT_TRUE(journal.empty());  // templates never run handlers

    GameObject* copy = engine.Instantiate(*tpl, {10.0f, 0.0f, -4.0f}, 0.0f);
    auto* copyRec = copy->GetComponent<Recorder>();
    ASSERT_NE(copyRec, nullptr);
    ASSERT_EQ(copy->ChildCount(), 1);
    EXPECT_EQ(copyRec->buddy, copy->Child(0));
    EXPECT_EQ(copy->Child(0)->GetComponent<Recorder>()->buddy, outside);
    EXPECT_EQ(copy->Child(0)->Position(), (engine::Vec3{11.0f, 2.0f, -4.0f}));
    EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable", "p.Awake", "p.OnEnable"}));
}

TEST_F(EngineTest, SetParentKeepsTheWorldPlacement) {
    GameObject* a = engine.CreateObject("a");
    a->SetPosition({5.0f, 5.0f, 0.0f});
    a->SetLocalScale({2.0f, 2.0f});
    GameObject* b = engine.CreateObject("b");
    b->SetPosition({7.0f, 9.0f, -1.0f});
    b->SetParent(a);
    EXPECT_EQ(b->Position(), (engine::Vec3{7.0f, 9.0f, -1.0f}));
    EXPECT_EQ(b->LocalPosition(), (engine::Vec3{1.0f, 2.0f, -1.0f}));
    b->SetParent(nullptr);
    EXPECT_EQ(b->Position(), (engine::Vec3{7.0f, 9.0f, -1.0f}));
}

/// The world placement worked out from the local ones up the chain, the long way, every time.
struct WorkedOut {
    engine::Vec3 position;
    float rotation;
    engine::Vec2 scale;
};
WorkedOut WorkOut(const GameObject& object) {
    WorkedOut out{object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
    if (const GameObject* parent = object.Parent()) {
        const WorkedOut above = WorkOut(*parent);
        out = {parent->TransformPoint(object.LocalPosition()), above.rotation + object.LocalRotation(),
               {above.scale.x * object.LocalScale().x, above.scale.y * object.LocalScale().y}};
    }
    return out;
}

// A placement read is kept until the object or an ancestor moves; every way of moving must be seen, also
// after only part of the chain has been read again.
TEST_F(EngineTest, AWorldPlacementReadOnceFollowsEveryMoveOfTheObjectOrAnAncestor) {
    GameObject* root = engine.CreateObject("root");
    GameObject* mid = engine.CreateObject("mid", root);
    GameObject* leaf = engine.CreateObject("leaf", mid);
    GameObject* other = engine.CreateObject("other");
    root->SetLocalPosition({3.0f, -2.0f, 1.0f});
    root->SetLocalRotation(30.0f);
    mid->SetLocalPosition({1.5f, 0.5f, 0.0f});
    mid->SetLocalScale({2.0f, 0.5f});
    leaf->SetLocalPosition({0.25f, 4.0f, -1.0f});
    other->SetLocalPosition({-7.0f, 1.0f, 0.0f});
    other->SetLocalRotation(-60.0f);
    // A write of the very values already there is no move: what was worked out from the placement holds.
    struct Move {
        const char* name;
        std::function<void()> move;
        bool keepsStamp = false;
    } moves[] = {
        {"root moved", [&] { root->SetLocalPosition({1.0f, 2.0f, 3.0f}); }},
        {"root turned", [&] { root->SetLocalRotation(75.0f); }},
        {"root scaled", [&] { root->SetLocalScale({0.5f, 3.0f}); }},
        {"mid placed in the world", [&] { mid->SetPosition({9.0f, 9.0f, 0.0f}); }},
        {"mid turned in the world", [&] { mid->SetRotation(10.0f); }},
        {"mid stepped", [&] { mid->Translate({1.0f, -1.0f, 0.0f}); }},
        {"root moved twice, mid read between",
         [&] {
             root->SetLocalPosition({4.0f, 4.0f, 0.0f});
             (void)mid->Position();
             root->SetLocalPosition({-4.0f, 4.0f, 0.0f});
         }},
        {"root moved, leaf read, mid moved",
         [&] {
             root->SetLocalPosition({0.0f, 8.0f, 0.0f});
             (void)leaf->Position();
             mid->SetLocalPosition({2.0f, 2.0f, 0.0f});
         }},
        {"leaf moved under another, placement kept", [&] { leaf->SetParent(other, true); }},
        {"leaf moved back, local placement kept", [&] { leaf->SetParent(mid, false); }},
        {"mid taken out to the root", [&] { mid->SetParent(nullptr, false); }},
        {"mid put back under the root", [&] { mid->SetParent(root, false); }},
        {"root and mid given their own values again",
         [&] {
             root->SetLocalPosition(root->LocalPosition());
             root->SetLocalRotation(root->LocalRotation());
             mid->SetLocalScale(mid->LocalScale());
         },
         true},
        {"mid's z of 0 written as -0", [&] { mid->SetLocalPosition({2.0f, 2.0f, -0.0f}); }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        (void)leaf->Position();
        (void)leaf->Rotation();
        const std::uint64_t stamp = leaf->PlacementStamp();
        m.move();
        EXPECT_EQ(leaf->PlacementStamp() == stamp, m.keepsStamp);
        const WorkedOut expected = WorkOut(*leaf);
        EXPECT_EQ(leaf->Position(), expected.position);
        EXPECT_EQ(leaf->Rotation(), expected.rotation);
        EXPECT_EQ(leaf->LossyScale(), expected.scale);
    }
}

// Placing many objects at once must leave each one's local position exactly where SetPosition one by one
// leaves it, whatever lies above them: the short cut under a chain at the origin may take nothing else.
TEST_F(EngineTest, PlacingObjectsTogetherGivesEachTheLocalPositionSetPositionGives) {
    using engine::Vec3;
    struct Placing {
        Vec3 offset;
        float turn = 0.0f;
        engine::Vec2 scale{1.0f, 1.0f};
    };
    const Placing origin{};
    struct Case {
        const char* name;
        std::vector<Placing> chain;  // from the parent up to the root; empty: the objects are roots
    } cases[] = {
        {"scene root", {}},
        {"parent at the origin", {origin}},
        {"parent at the origin, grandparent moved", {origin, {{2.0f, -1.0f, 0.5f}}}},
        {"parent at the origin, grandparent turned", {origin, {{}, 90.0f}}},
        {"parent offset by -0", {{{-0.0f, 0.0f, 0.0f}}}},
        {"parent offset by -0 in z", {{{0.0f, 0.0f, -0.0f}}}},
        {"parent moved", {{{0.5f, 3.0f, -2.0f}}}},
        {"parent turned", {{{}, 30.0f}}},
        {"parent turned by -0", {{{}, -0.0f}}},
        {"parent scaled", {{{}, 0.0f, {2.0f, 1.0f}}}},
        {"parent flattened", {{{}, 0.0f, {1.0f, 0.0f}}}},
    };
    const Vec3 positions[] = {{1.0f, 2.0f, 3.0f}, {-0.0f, 0.1f, -0.0f}, {0.0f, -0.0f, 0.0f}, {1e-30f, -7.5f, 4.0f}};
    const auto sameBits = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto build = [&](const std::vector<Placing>& chain) {
        GameObject* parent = nullptr;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            parent = engine.CreateObject("above", parent);
            parent->SetLocalPosition(it->offset);
            parent->SetLocalRotation(it->turn);
            parent->SetLocalScale(it->scale);
        }
        return parent;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of one parent, then of another at the origin, then of the first again.
        GameObject* parent = build(c.chain);
        GameObject* other = engine.CreateObject("other at the origin");
        GameObject* oneByOneParent = build(c.chain);
        GameObject* oneByOneOther = engine.CreateObject("other at the origin");
        std::vector<GameObject*> together;
        std::vector<GameObject*> oneByOne;
        for (std::size_t i = 0; i < std::size(positions); ++i) {
            together.push_back(engine.CreateObject("t", i == 2 ? other : parent));
            oneByOne.push_back(engine.CreateObject("o", i == 2 ? oneByOneOther : oneByOneParent));
        }
        GameObject::SetPositions(together, positions);
        for (std::size_t i = 0; i < std::size(positions); ++i) {
            oneByOne[i]->SetPosition(positions[i]);
            EXPECT_TRUE(sameBits(together[i]->LocalPosition(), oneByOne[i]->LocalPosition())) << "object " << i;
        }
    }
}

class Shape : public engine::ComponentOf<Shape> {};
class Round : public engine::ComponentOf<Round, Shape> {};

// Components are found by class, a base class finding what derives from it, the same on the second asking.
TEST_F(EngineTest, ComponentsAreFoundByTheirClassOrABaseOfItEveryTimeTheyAreAsked) {
    GameObject* plain = engine.CreateObject("plain");
    auto* recorder = plain->AddComponent<Recorder>();
    auto* shape = plain->AddComponent<Shape>();
    GameObject* round = engine.CreateObject("round");
    auto* circle = round->AddComponent<Round>();
    for (int asking = 0; asking < 2; ++asking) {
        SCOPED_TRACE(asking);
        EXPECT_EQ(plain->GetComponent<Recorder>(), recorder);
        EXPECT_EQ(plain->GetComponent<Shape>(), shape);
        EXPECT_EQ(plain->GetComponent<Round>(), nullptr);
        EXPECT_EQ(round->GetComponent<Round>(), circle);
        EXPECT_EQ(round->GetComponent<Shape>(), circle);
        EXPECT_EQ(round->GetComponent<Recorder>(), nullptr);
        std::vector<Shape*> shapes;
        plain->GetComponentsInChildren(shapes);
        round->GetComponentsInChildren(shapes);
        EXPECT_EQ(shapes, (std::vector<Shape*>{shape, circle}));
    }
}

TEST_F(EngineTest, SceneLoadKeepsMarkedObjectsAndRebuilds) {
    int builds = 0;
    engine.Scenes().Register("One", [&](Engine& e) {
        ++builds;
        e.CreateObject("scene-object")->AddComponent<Recorder>("s");
    });
    engine.Scenes().LoadScene("One");
    Frame();
    GameObject* kept = engine.CreateObject("kept");
    kept->DontDestroyOnLoad();
    GameObject* keptChild = engine.CreateObject("kept-child", kept);
    auto sceneRef = engine.AllObjects().front()->GetRef();
    engine.Scenes().LoadScene("One");
    Frame();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(sceneRef);
    EXPECT_EQ(engine.AllObjects().size(), 3u);
    EXPECT_EQ(keptChild->Parent(), kept);
    EXPECT_EQ(engine.Scenes().ActiveScene(), "One");
    EXPECT_FLOAT_EQ(engine.GetTime().timeSinceLevelLoad, 0.0f);
}

/// Notes in the journal each time the engine draws a frame.
class DrawJournal : public engine::EngineModule {
public:
    void Draw() override { journal.push_back("draw"); }
};

// A scene opened at the end of a frame is drawn in that frame already: its objects have started by then,
// so its first picture is the set-up one; their first update follows in the next frame.
TEST_F(EngineTest, ASceneOpenedInAFrameStartsBeforeItIsFirstDrawn) {
    engine.AddModule(std::make_unique<DrawJournal>());
    engine.Scenes().Register("One", [](Engine& e) { e.CreateObject("scene-object")->AddComponent<Recorder>("s"); });
    engine.Scenes().LoadScene("One");
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "draw"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "s.LateUpdate", "draw"}));
}

/// A module that asks its engine for another module's class as it goes, and notes what it found.
template <int N>
class Facility : public engine::EngineModule {
public:
    explicit Facility(Engine& engine, engine::EngineModule** foundAtTheEnd = nullptr)
        : engine(engine), foundAtTheEnd(foundAtTheEnd) {}
    ~Facility() override {
        if (foundAtTheEnd) *foundAtTheEnd = engine.GetModule<Facility<1 - N>>();
    }
    Engine& engine;
    engine::EngineModule** foundAtTheEnd;
};

// Each engine answers for its own modules only, by the class they were added as, and for none once it is
// taking them apart (a module's destructor would otherwise reach one already gone).
TEST_F(EngineTest, ModulesAreFoundByTheirClassInTheirOwnEngineAndNoneWhileTheEngineGoes) {
    engine::EngineModule* foundAtTheEnd = nullptr;
    auto* first = engine.AddModule(std::make_unique<Facility<0>>(engine));
    {
        auto other = std::make_unique<Engine>();
        auto* elsewhere = other->AddModule(std::make_unique<Facility<1>>(*other));
        auto* second = engine.AddModule(std::make_unique<Facility<1>>(engine));
        other->AddModule(std::make_unique<Facility<0>>(*other, &foundAtTheEnd));
        EXPECT_EQ(engine.GetModule<Facility<0>>(), first);
        EXPECT_EQ(engine.GetModule<const Facility<1>>(), second);
        EXPECT_EQ(other->GetModule<Facility<1>>(), elsewhere);
        EXPECT_EQ(engine.GetModule<DrawJournal>(), nullptr);
        EXPECT_EQ(other->GetModule<DrawJournal>(), nullptr);
        foundAtTheEnd = elsewhere;
    }
    EXPECT_EQ(foundAtTheEnd, nullptr);
    EXPECT_EQ(engine.GetModule<Facility<0>>(), first);
}

/// Notes the phases it overrides: a begin, a draw, or both.
class BeginNote : public engine::EngineModule {
public:
    explicit BeginNote(std::string label) : label(std::move(label)) {}
    std::string label;
    void BeginFrame() override { journal.push_back(label + ".BeginFrame"); }
};
class DrawNote : public engine::EngineModule {
public:
    explicit DrawNote(std::string label) : label(std::move(label)) {}
    std::string label;
    void Draw() override { journal.push_back(label + ".Draw"); }
};
class BothNote : public BeginNote {
public:
    using BeginNote::BeginNote;
    void Draw() override { journal.push_back(label + ".Draw"); }
};
class PlainModule : public engine::EngineModule {};
class DrawsUnderAPlainClass : public PlainModule {
public:
    void Draw() override { journal.push_back("hidden.Draw"); }
};

// Each phase runs on the modules that override it, in the order added, including a module whose overrides
// the class it was added as does not show.
TEST_F(EngineTest, ModulesRunThePhasesTheyOverrideInTheOrderAdded) {
    engine.AddModule(std::make_unique<DrawNote>("a"));
    engine.AddModule(std::make_unique<BothNote>("b"));
    engine.AddModule<PlainModule>(std::make_unique<DrawsUnderAPlainClass>());
    engine.AddModule(std::make_unique<BeginNote>("c"));
    engine.AddModule<BeginNote>(std::make_unique<BothNote>("d"));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.BeginFrame", "c.BeginFrame", "d.BeginFrame", "a.Draw", "b.Draw",
                                                 "hidden.Draw", "d.Draw"}));
}

/// Takes `stray` under its own object when told that the scene goes.
class Keeper : public engine::ComponentOf<Keeper> {
public:
    explicit Keeper(std::string label) : label(std::move(label)) {}
    std::string label;
    GameObject* stray = nullptr;
    void OnSceneUnload() override {
        journal.push_back(label + ".OnSceneUnload");
        if (stray) stray->SetParent(&Object());
    }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

TEST_F(EngineTest, KeptObjectsHearOfTheUnloadBeforeTheSceneGoesAndMayKeepPartOfIt) {
    engine.Scenes().Register("One", [](Engine&) {});
    GameObject* stray = engine.CreateObject("stray");
    engine.CreateObject("scene-object")->AddComponent<Keeper>("s");
    GameObject* kept = engine.CreateObject("kept");
    kept->DontDestroyOnLoad();
    kept->AddComponent<Keeper>("k")->stray = stray;
    GameObject* asleep = engine.CreateObject("asleep", kept);
    asleep->SetActive(false);
    asleep->AddComponent<Keeper>("a");
    const auto strayRef = stray->GetRef();
    journal.clear();

    engine.Scenes().LoadScene("One");
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"k.OnSceneUnload", "s.OnDestroy"}));
    ASSERT_TRUE(strayRef);
    EXPECT_EQ(stray->Parent(), kept);
}

TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    engine.Scenes().Register("Menu", [](Engine& e) { e.CreateObject("menu"); });
    auto load = engine.Scenes().LoadSceneAsync("Menu");
    load->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(engine.AllObjects().empty());
    load->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.Scenes().ActiveScene(), "Menu");
}

class Sequencer : public engine::ComponentOf<Sequencer> {
public:
    std::vector<int> marks;
    engine::Routine Run() {
        marks.push_back(0);
        co_await engine::NextFrame{};
        marks.push_back(GetEngine().GetTime().frameCount);
        co_await engine::WaitSeconds{0.5f};
        marks.push_back(GetEngine().GetTime().frameCount);
    }
};

TEST_F(EngineTest, TimedSequencesWaitFramesAndScaledSeconds) {
    GameObject* o = engine.CreateObject("o");
    auto* s = o->AddComponent<Sequencer>();
    Frame();  // frame 1
    s->StartCoroutine(s->Run());
    EXPECT_EQ(s->marks, (std::vector<int>{0}));
    Frame();  // frame 2 resumes after the frame wait
    EXPECT_EQ(s->marks, (std::vector<int>{0, 2}));
    engine.GetTime().timeScale = 0.0f;
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(s->marks.size(), 2u);  // time scale 0 freezes the wait
    engine.GetTime().timeScale = 1.0f;
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(s->marks.size(), 2u);
    Frame();
    ASSERT_EQ(s->marks.size(), 3u);
}

TEST_F(EngineTest, TimedSequencesEndWithTheirOwner) {
    GameObject* o = engine.CreateObject("o");
    auto* s = o->AddComponent<Sequencer>();
    s->StartCoroutine(s->Run());
    engine.Destroy(o);
    Frame();
    Frame();
    EXPECT_EQ(engine.GetScheduler().Count(), 0u);
}

/// A sequence that, at its first step or a frame later, switches off or destroys the object it runs on.
class SelfEnder : public engine::ComponentOf<SelfEnder> {
public:
    bool destroy = false;
    bool waitFirst = false;
    std::vector<int> marks;
    engine::Routine Run() {
        if (waitFirst) co_await engine::NextFrame{};
        marks.push_back(1);
        if (destroy)
            GetEngine().Destroy(&Object());
        else
            Object().SetActive(false);
        marks.push_back(2);
        co_await engine::NextFrame{};
        marks.push_back(3);
    }
};

TEST_F(EngineTest, TimedSequenceThatEndsItsOwnObjectStopsAtItsNextWait) {
    struct Case {
        bool destroy;
        bool waitFirst;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.destroy ? "destroy" : "deactivate") + (c.waitFirst ? " while stepped" : " at start"));
        Engine local;
        GameObject* o = local.CreateObject("o");
        auto* s = o->AddComponent<SelfEnder>();
        s->destroy = c.destroy;
        s->waitFirst = c.waitFirst;
        s->StartCoroutine(s->Run());
        for (int i = 0; i < 5; ++i) local.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(local.GetScheduler().Count(), 0u);
        if (c.destroy) {
            EXPECT_TRUE(local.AllObjects().empty());
            continue;
        }
        // The rest of the sequence runs to its wait; switching the object back on does not resume it.
        EXPECT_EQ(s->marks, (std::vector<int>{1, 2}));
        o->SetActive(true);
        for (int i = 0; i < 5; ++i) local.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(s->marks, (std::vector<int>{1, 2}));
    }
}

TEST_F(EngineTest, FramesAfterALongStallRunOneStepEach) {
    engine.CreateObject("o")->AddComponent<Recorder>("r");
    auto steps = [&] { return std::count(journal.begin(), journal.end(), std::string("r.FixedUpdate")); };
    Frame();
    for (const float stall : {2.0f, 0.2f, 1.0f / 3.0f}) {
        SCOPED_TRACE(stall);
        engine.RunFrame(stall);
        for (int i = 0; i < 10; ++i) {
            journal.clear();
            Frame();
            EXPECT_EQ(steps(), 1) << "frame " << i << " after the stall";
        }
    }
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTimeWithACap) {
    auto* r = engine.CreateObject("o")->AddComponent<Recorder>("r");
    (void)r;
    auto steps = [&] { return std::count(journal.begin(), journal.end(), std::string("r.FixedUpdate")); };
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(steps(), 60);
    journal.clear();
    engine.GetTime().timeScale = 0.0f;
    Frame();
    EXPECT_EQ(steps(), 0);
    engine.GetTime().timeScale = 1.0f;
    journal.clear();
    engine.RunFrame(2.0f);  // a stall counts as 1/3 s and at most the capped number of steps
    EXPECT_EQ(steps(), engine.GetTime().maxStepsPerFrame);
    EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, 1.0f / 3.0f);
}

/// Switches other objects on or off from its Update, then records its own.
class Switcher : public engine::ComponentOf<Switcher> {
public:
    explicit Switcher(std::string label = "s") : label(std::move(label)) {}
    std::string label;
    std::vector<GameObject*> switchOn, switchOff, destroy;
    void Update() override {
        journal.push_back(label + ".Update");
        for (GameObject* o : switchOn) o->SetActive(true);
        for (GameObject* o : switchOff) o->SetActive(false);
        for (GameObject* o : destroy) GetEngine().Destroy(o);
        switchOn.clear();
        switchOff.clear();
        destroy.clear();
    }
};

class LateOnly : public engine::ComponentOf<LateOnly> {
public:
    void LateUpdate() override {}
};

class Plain : public engine::ComponentOf<Plain> {};

TEST_F(EngineTest, EachHandlerRunsForTheActiveComponentsThatHaveItInTheOrderTheyWereAdded) {
    EXPECT_EQ(Recorder().FrameHandlers(), engine::kAllFrameHandlers);
    EXPECT_EQ(LateOnly().FrameHandlers(), engine::kLateUpdate);
    EXPECT_EQ(Switcher().FrameHandlers(), engine::kUpdate);
    EXPECT_EQ(Plain().FrameHandlers(), 0u);

    // a b c d in that order; an object switched off and on again keeps its place.
    std::vector<GameObject*> o;
    const std::vector<Switcher*> s = Lettered<Switcher>(o);
    Frame();
    o[0]->SetActive(false);
    o[0]->SetActive(true);
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));

    // Within one walk: what b switches on runs if it comes later, what it switches off or destroys does not.
    o[0]->SetActive(false);
    o[3]->SetActive(false);
    s[1]->switchOn = {o[0], o[3]};
    s[1]->destroy = {o[2]};
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Update", "d.Update"}));
    s[1]->switchOff = {o[3]};
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update"}));
}

/// Records its Update and rests when told to; wakes the others it is given from its own Update.
class Napper : public engine::ComponentOf<Napper> {
public:
    explicit Napper(std::string label = "n") : label(std::move(label)) {}
    std::string label;
    bool restNow = false;
    std::vector<Napper*> wake;
    void Update() override {
        journal.push_back(label + ".Update");
        for (Napper* n : wake) n->Wake();
        wake.clear();
        if (restNow) Rest();
        restNow = false;
    }
};

TEST_F(EngineTest, ARestingComponentSkipsTheWalkUntilWokenOrSwitchedOnAndComesBackInItsPlace) {
    std::vector<GameObject*> o;
    const std::vector<Napper*> n = Lettered<Napper>(o);
    Frame();
    n[0]->restNow = n[2]->restNow = n[3]->restNow = true;
    Frame();
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Update"}));
    EXPECT_TRUE(n[0]->IsResting());

    // b wakes a, whose turn has passed, and d, whose turn is still to come in this walk.
    n[1]->wake = {n[0], n[3]};
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Update", "d.Update"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "d.Update"}));

    // Switched off while resting and on again, c is back; a copy of the resting d runs from the start.
    o[2]->SetActive(false);
    o[2]->SetActive(true);
    n[3]->restNow = true;
    Frame();
    GameObject* copy = engine.Instantiate(*o[3], {});
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
    EXPECT_FALSE(copy->GetComponent<Napper>()->IsResting());

    // A resting component woken as its object is destroyed goes with it.
    n[1]->wake = {n[3]};
    engine.Destroy(o[3]);
    Frame();
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
}

/// Makes another object from its Start.
class Spawner : public engine::ComponentOf<Spawner> {
public:
    void Start() override {
        journal.push_back("spawner.Start");
        GetEngine().CreateObject("child")->AddComponent<Recorder>("child");
    }
};

TEST_F(EngineTest, WhatAStartMakesStartsTheFrameAfterAndPutAwayComponentsStartWhenBack) {
    engine.CreateObject("spawner")->AddComponent<Spawner>();
    GameObject* later = engine.CreateObject("later");
    later->AddComponent<Recorder>("later");
    later->SetActive(false);
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("child.Start")), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("later.Start")), 0);
    journal.clear();
    later->SetActive(true);
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("child.Start")), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("later.Start")), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("later.Update")), 1);
}

TEST_F(EngineTest, FindObjectOfTypeSkipsInactiveAndTemplates) {
    engine.CreateTemplate("tpl")->AddComponent<Recorder>();
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), r);
    o->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
