/*
 * Writes small content files into scratch asset roots, starts a runtime over them and checks both
 * what gets built and which problems get reported. The order is the same throughout: the files are
 * put in place, the fixture's runtime is replaced by one that points at those roots, behaviour
 * types are registered where a test needs them, and only then is a scene loaded or an asset asked
 * for. Results are read back through the object and resource lookups, the log and
 * contentProblems(). Broken content is expected to yield a message and whatever can still be
 * built, not a failed load.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "RuntimeFixture.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"

namespace {

using namespace engine;

// Carries one field of each sort that the loader has to fill: a list of references, a number, a
// text and a template.
class WayPoint : public Behaviour {
public:
    using Behaviour::Behaviour;
    // A file gives object names here; the loader turns each into a handle to the WayPoint on the
    // object of that name.
    std::vector<Handle<WayPoint>> links;
    float radius = 0;
    // Not registered as a content field, so no file can set it. It stays at -1 until Awake runs,
    // which tells an object that never awoke from one that awoke with the default radius of 0.
    int awakeRadius = -1;  // the radius seen by Awake: fields are set first
    std::string label;
    const Template* spawn = nullptr;
    void Awake() override { awakeRadius = static_cast<int>(radius); }
};

// Content files of a test live in a scratch asset root of their own.
class ContentTest : public test_support::RuntimeFixture {
protected:
    test_support::ScratchFolder assets;
    // The folders have to exist before the first Write, because opening an output stream does not
    // create missing directories.
    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "templates");
        std::filesystem::create_directories(assets.path() / "scenes");
        RuntimeFixture::SetUp();
    }
    // Keeps what the fixture chose and replaces only the asset roots, so lookups see nothing but
    // the files of this test.
    engine::RuntimeOptions Options() const {
        auto options = RuntimeFixture::Options();
        options.assetRoots = {assets.path().string()};
        return options;
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete when Write returns. The stream reports no failure by itself: the folder
    // must exist already.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(assets.path() / relative) << text;
    }
    // Called after the files are written and before anything is loaded. Registrations belong to
    // the runtime, so they are made anew on each one.
    void Rebuild() {
        // Released first: assigning the new runtime directly would construct it while the old one
        // is still alive.
        runtime.reset();
        runtime = std::make_unique<Runtime>(Options());
        runtime->content()
            .Register<WayPoint>("WayPointScript")
            .Field("links", &WayPoint::links)
            .Field("radius", &WayPoint::radius)
            .Field("label", &WayPoint::label)
            .Field("spawn", &WayPoint::spawn);
    }
};

TEST_F(ContentTest, SceneFileBuildsObjectsFieldsAndLinks) {
    // The template gives tag, layer and radius; the scene's "Placed" adds just a name and a
    // position and has to inherit the rest.
    Write("templates/Marker.json",
          R"({"tag": "Path", "layer": 11, "components": [{"type": "WayPointScript", "radius": 2}]})");
    // A links to B and C, which come later in the file, and B links back to A. No order of
    // building could satisfy both, so names can be resolved only once the objects exist.
    Write("scenes/Yard.json", R"({"objects": [
        {"name": "A", "tag": "WayPoint", "position": [1, 2, 3],
         "components": [{"type": "WayPointScript", "radius": 5, "links": ["B", "C"], "spawn": "Marker"}]},
        {"name": "B", "tag": "WayPoint", "components": [{"type": "WayPointScript", "links": ["A"]}]},
        {"name": "C", "tag": "WayPoint", "active": false, "components": [{"type": "WayPointScript"}],
         "children": [{"name": "Inner", "rotation": [0, 90, 0]}]},
        {"name": "Placed", "template": "Marker", "position": [0, 0, 9]}
    ]})");
    Rebuild();
    // A scene is registered by its bare name: "Yard" stands for scenes/Yard.json under the asset
    // root.
    runtime->scenes().RegisterFile("Yard");
    runtime->LoadSceneNow("Yard");

    Object* a = Object::Find("A");
    ASSERT_NE(a, nullptr);
    auto* wp = a->GetComponent<WayPoint>();
    ASSERT_NE(wp, nullptr);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(wp->awakeRadius, 5);
    ASSERT_EQ(wp->links.size(), 2u);
    EXPECT_EQ(wp->links[0].get(), Object::Find("B")->GetComponent<WayPoint>());
    ASSERT_TRUE(wp->links[1]) << "links reach inactive objects too";
    EXPECT_EQ(wp->links[1]->object().name(), "C");
    EXPECT_EQ(wp->links[1]->awakeRadius, -1) << "an inactive object has not awoken";
    ASSERT_NE(wp->spawn, nullptr);
    // A, B and C carry this tag, but C is inactive and the tag search passes over it, which leaves
    // two.
    EXPECT_EQ(Object::FindAllWithTag("WayPoint").size(), 2u);

    Object* placed = Object::Find("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->tag(), "Path");
    EXPECT_EQ(placed->layer(), 11);
    EXPECT_EQ(placed->transform().position(), Vec3(0, 0, 9));
    // The 2 comes from the template, so template fields too are in place before Awake runs.
    EXPECT_EQ(placed->GetComponent<WayPoint>()->awakeRadius, 2);
}

// A message reads as file, path of the object through its parents, then the key at fault, so
// "Root/Kid: radius" leads straight to the spot.
TEST_F(ContentTest, LoaderNamesFileAndPathOfEveryProblem) {
    // Kid holds four problems at once, in two components, to show that the loader goes on after
    // the first instead of giving up on the object.
    Write("scenes/Bad.json", R"({"objects": [
        {"name": "Root", "children": [{"name": "Kid", "components": [
            {"type": "Nonsense"},
            {"type": "WayPointScript", "radius": "far", "colour": 1, "links": ["Ghost"]}]}]},
        {"name": "Odd", "size": 3}
    ]})");
    Rebuild();
    runtime->scenes().RegisterFile("Bad");
    runtime->LoadSceneNow("Bad");
    EXPECT_TRUE(LogContains("scenes/Bad.json: Root/Kid: unknown component kind 'Nonsense'"));
    EXPECT_TRUE(LogContains("scenes/Bad.json: Root/Kid: radius: bad value for WayPointScript.radius"));
    EXPECT_TRUE(LogContains("scenes/Bad.json: Root/Kid: colour: WayPointScript has no field 'colour'"));
    EXPECT_TRUE(LogContains("scenes/Bad.json: Root/Kid: links: no object 'Ghost'"));
    EXPECT_TRUE(LogContains("scenes/Bad.json: Odd: size: unknown key 'size'"));
    EXPECT_NE(Object::Find("Kid"), nullptr) << "what can be built is built";
}

TEST_F(ContentTest, NodesThatAreNotObjectsAreReportedAndBuiltEmpty) {
    // Three nodes here are no objects: the 3 at the top, and the 2.5 and the null on either side
    // of Kid.
    Write("scenes/Odd.json",
          R"({"objects": [3, {"name": "Root", "children": [2.5, {"name": "Kid"}, null]}]})");
    Write("templates/Odd.json", R"({"name": "T", "children": [[1], "x"]})");
    // 27e777 is beyond even a double, so the JSON parser itself refuses the file and there is no
    // template at all. A number that parses but does not fit its field costs only that field, as
    // the next test shows.
    Write("templates/Huge.json", R"({"name": "T", "position": [27e777, 0, 0]})");
    Rebuild();
    runtime->scenes().RegisterFile("Odd");
    runtime->LoadSceneNow("Odd");
    ASSERT_NE(Object::Find("Kid"), nullptr);
    // The 2.5 and the null each became an empty child named "Object", and Kid is the third; bad
    // nodes keep their place among the children.
    EXPECT_EQ(Object::Find("Root")->transform().childCount(), 3);
    EXPECT_TRUE(LogContains("scenes/Odd.json: Object: an object must be a JSON object"));
    EXPECT_TRUE(LogContains("scenes/Odd.json: Root/Object: an object must be a JSON object"));
    ASSERT_NE(Resources::GetTemplate("Odd"), nullptr);
    EXPECT_NE(Object::Instantiate(Resources::GetTemplate("Odd")), nullptr);
    EXPECT_EQ(Resources::GetTemplate("Huge"), nullptr);
    EXPECT_TRUE(LogContains("Huge.json: not valid JSON: [json.exception.out_of_range.406] number overflow"));
    // Three from the scene (3, 2.5 and null), two from the Odd template ([1] and "x") and one from
    // Huge.
    EXPECT_EQ(runtime->contentProblems().size(), 6u);
}

// Numbers beyond what the field's type holds, and a name that is not a text, are bad values: the
// conversion would be undefined, and the object is still built.
TEST_F(ContentTest, ValuesBeyondTheirTypeAreBadValues) {
    // 1e300 and 1e39 are valid doubles but exceed the largest float, about 3.4e38, and B's layer
    // is the largest 64-bit integer, far beyond an int.
    Write("scenes/Far.json", R"({"objects": [
        {"name": "A", "position": [1e300, 0, 0], "layer": 1e3, "components": [{"type": "WayPointScript",
         "radius": 1e39, "label": "x"}]},
        {"name": "B", "layer": 9223372036854775807, "components": [{"type": "WayPointScript", "radius": 2.5}]},
        {"name": ["not", "a", "text"]}
    ]})");
    // 3e9 is above 2147483647, the largest 32-bit int. 4294967297 is 2^32 + 1, which would come
    // out as 1, and so as true, if it were cut to 32 bits.
    Write("templates/Counter.json",
          R"({"components": [{"type": "Counter", "count": 3e9, "flag": 4294967297}]})");
    Rebuild();
    // The defaults differ from what a careless conversion might leave behind, so an untouched
    // field can be recognised below.
    struct Counter : Behaviour {
        using Behaviour::Behaviour;
        int count = -1;
        bool flag = false;
    };
    // Registered after Rebuild, which replaces the runtime and its registrations, and before the
    // template is asked for.
    runtime->content()
        .Register<Counter>("Counter")
        .Field("count", &Counter::count)
        .Field("flag", &Counter::flag);
    runtime->scenes().RegisterFile("Far");
    runtime->LoadSceneNow("Far");
    Object* a = Object::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(a->GetComponent<WayPoint>()->radius, 0.0f);
    // The label sits in the same component as the bad radius and is still read: one bad field does
    // not stop the others.
    EXPECT_EQ(a->GetComponent<WayPoint>()->label, "x");
    EXPECT_FLOAT_EQ(Object::Find("B")->GetComponent<WayPoint>()->radius, 2.5f);
    EXPECT_TRUE(LogContains("scenes/Far.json: A: position: bad value for 'position'"));
    EXPECT_TRUE(LogContains("scenes/Far.json: A: radius: bad value for WayPointScript.radius"));
    EXPECT_TRUE(LogContains("scenes/Far.json: B: layer: bad value for 'layer'"));
    EXPECT_NE(Object::Find("Object"), nullptr) << "a name that is not a text leaves the default";
    Object* counter = Object::Instantiate(Resources::GetTemplate("Counter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<Counter>()->count, -1);
    EXPECT_FALSE(counter->GetComponent<Counter>()->flag);
    // The template has no name of its own; the message calls its root "Counter", as the file is
    // called.
    EXPECT_TRUE(LogContains("templates/Counter.json: Counter: count: bad value for Counter.count"));
    EXPECT_TRUE(LogContains("templates/Counter.json: Counter: flag: bad value for Counter.flag"));
}

TEST_F(ContentTest, ARuntimeThatDoesNotRunBehavioursBuildsContentWithoutAwakingIt) {
    Write("scenes/Yard.json", R"({"objects": [{"name": "A", "components": [{"type": "WayPointScript",
        "radius": 5}]}, {"name": "B", "components": [{"type": "Nonsense"}]}]})");
    // Rebuild is of no use here, since the option has to be changed before the runtime is
    // constructed.
    RuntimeOptions options = Options();
    options.runBehaviours = false;
    runtime.reset();
    runtime = std::make_unique<Runtime>(options);
    runtime->content().Register<WayPoint>("WayPointScript").Field("radius", &WayPoint::radius);
    runtime->scenes().RegisterFile("Yard");
    runtime->LoadSceneNow("Yard");
    // Two whole frames go by, so an Awake that was merely put off to the first step would show up
    // too.
    StepFrames(2);
    WayPoint* a = Object::Find("A")->GetComponent<WayPoint>();
    EXPECT_EQ(a->radius, 5.0f);
    EXPECT_EQ(a->awakeRadius, -1);
    // Compared as a whole list: the unknown kind is still reported, and the known component adds
    // no problem of its own.
    EXPECT_EQ(runtime->contentProblems(),
              (std::vector<std::string>{"scenes/Yard.json: B: unknown component kind 'Nonsense'"}));
}

TEST_F(ContentTest, InstantiateFromTemplateAndFromLiveObject) {
    Write("templates/Crate.json",
          R"({"name": "Crate", "layer": 19, "components": [{"type": "WayPointScript", "radius": 3}],
        "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
    Rebuild();
    const Template* crate = Resources::GetTemplate("Crate");
    ASSERT_NE(crate, nullptr);
    // A turn of 90 degrees about Y leaves the lid's offset (0, 1, 0) where it is, because it lies
    // on the axis. The lid's world position is therefore (5, 0, 0) + (0, 1, 0) = (5, 1, 0).
    Object* first = Object::Instantiate(crate, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<WayPoint>()->awakeRadius, 3);
    Vec3 lid = first->transform().Find("Lid")->position();
    EXPECT_NEAR(lid.x, 5, 1e-5);
    EXPECT_NEAR(lid.y, 1, 1e-5);

    first->SetName("Crate (moved)");
    first->GetComponent<WayPoint>()->radius = 99;  // live changes are not part of the recipe
    first->SetActive(false);
    // Copying a live object takes its name, active flag and placement from the object as it
    // stands, but component fields from the template it was made of: radius is 3 again, not 99.
    Object* copy = Object::Instantiate(first);
    EXPECT_EQ(copy->name(), "Crate (moved)");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NEAR(copy->transform().position().x, 5, 1e-5);
    EXPECT_EQ(copy->GetComponent<WayPoint>()->radius, 3);
    EXPECT_EQ(copy->GetComponent<WayPoint>()->awakeRadius, -1) << "an inactive copy waits to awake";
    EXPECT_NE(copy->transform().Find("Lid"), nullptr);
    // The cast picks the overload. A bare nullptr would fit both the template and the live object
    // version and would not compile.
    EXPECT_EQ(Object::Instantiate(static_cast<const Template*>(nullptr)), nullptr);
}

// Two roots as an overlay and the shipped assets: the first one's entry, broken, is the asset, not a
// name to pass over for the second one's good file of the same path.
class TwoRootsTest : public test_support::RuntimeFixture {
protected:
    test_support::ScratchFolder first, second;
    void SetUp() override {
        // Both roots get the folder, but only the second gets a good Note.txt; each test decides
        // what the first one holds in its place.
        for (const auto* root : {&first, &second})
            std::filesystem::create_directories(root->path() / "text");
        test_support::WriteWholeFile(second.path() / "text" / "Note.txt", "shipped");
        RuntimeFixture::SetUp();
    }
    void Rebuild() {
        engine::RuntimeOptions options = Options();
        // The order of this list is the order of precedence, first before second.
        options.assetRoots = {first.path().string(), second.path().string()};
        runtime.reset();
        runtime = std::make_unique<Runtime>(options);
    }
};

TEST_F(TwoRootsTest, ABrokenEntryOfTheFirstRootIsBrokenContentNotTheSecondRootsFile) {
    namespace fs = std::filesystem;
    const fs::path note = first.path() / "text" / "Note.txt";
    // The problem text is compared in full, so a case states the exact message for the entry it
    // makes.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string problem;
    } cases[] = {
        {"a link to nothing", [&] { fs::create_symlink("gone.txt", note); },
         fmt::format("'{}' is a dangling link (to 'gone.txt')", note.string())},
        {"a loop of links", [&] { fs::create_symlink("Note.txt", note); },
         fmt::format("'{}' is a loop of links", note.string())},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(note.c_str(), 0644), 0); },
         fmt::format("'{}' is not a regular file", note.string())},
    };
    // A fresh runtime for each case starts with an empty problem list; without it the messages of
    // earlier cases would still be there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself, not what it points to, and does nothing on the first pass, when
        // no entry exists yet.
        fs::remove(note);
        c.make();
        Rebuild();
        // Null, although the second root holds a readable "shipped" under the same name. For the
        // FIFO, the kind of file matters before it is opened: a plain open for reading would wait
        // for a writer.
        EXPECT_EQ(runtime->resources().GetText("Note"), nullptr);
        EXPECT_EQ(runtime->contentProblems(), std::vector<std::string>{c.problem});
    }
}

TEST_F(TwoRootsTest, ANameInAFolderThatMayNotBeSearchedIsBrokenContent) {
    // Root looks into any folder whatever its mode.
    if (geteuid() == 0) GTEST_SKIP() << "running as root, which may search any folder";
    namespace fs = std::filesystem;
    // Without the execute bit a folder can be listed, but no name inside it can be reached.
    fs::permissions(first.path() / "text", fs::perms::owner_read | fs::perms::owner_write);
    Rebuild();
    EXPECT_EQ(runtime->resources().GetText("Note"), nullptr);
    // Given back before the expectations, so that the folder can be reached and emptied again
    // whatever their outcome.
    fs::permissions(first.path() / "text", fs::perms::owner_all);
    const std::string note = (first.path() / "text" / "Note").string();
    // One problem, not one for each extension a text may have: the lookup ends at the first
    // candidate it cannot reach.
    EXPECT_EQ(runtime->contentProblems(),
              std::vector<std::string>{"cannot reach '" + note + ".xml': Permission denied"});
}

// The start-up look at every file of a root: each that is no asset named once, the rest listed.
TEST_F(TwoRootsTest, CheckFilesNamesEachFileThatIsNoAssetAndListsTheRest) {
    namespace fs = std::filesystem;
    const fs::path root = first.path();
    test_support::WriteWholeFile(root / "text" / "A.txt", "a");
    fs::create_directories(root / "notes" / "old");
    test_support::WriteWholeFile(root / "notes" / "old" / "readme.txt", "kept");
    // Where the second root holds a file, a folder stands in for it; elsewhere it is a folder of its own.
    fs::create_directories(root / "text" / "Note.txt");
    // Leads from notes back to the root. Following it would walk the same tree again, so it must
    // add neither a listing nor a problem.
    fs::create_symlink("..", root / "notes" / "up");
    fs::create_symlink("/dev/null", root / "text" / "Null.txt");
    test_support::WriteWholeFile(root / "text" / "Big.txt", "");
    // 64 << 20 is 67108864, the limit itself; the extra byte makes this the smallest file that is
    // too large. Resizing gives it that length without writing the content.
    fs::resize_file(root / "text" / "Big.txt", (64u << 20) + 1);
    Rebuild();
    EXPECT_EQ(runtime->resources().CheckFiles(0),
              (std::vector<std::string>{"notes/old/readme.txt", "text/A.txt"}));
    const std::string text = (root / "text").string();
    EXPECT_EQ(runtime->contentProblems(), (std::vector<std::string>{
                                              "'" + text + "/Big.txt' is larger than 67108864 bytes",
                                              "'" + text + "/Note.txt' is not a regular file",
                                              "'" + text + "/Null.txt' is not a regular file",
                                          }));
    // Told once: the lookup of the same file adds nothing.
    EXPECT_EQ(runtime->resources().GetText("Note"), nullptr);
    EXPECT_EQ(runtime->contentProblems().size(), 3u);
    // The argument is the root's position in assetRoots, so 1 looks at the second root, where
    // Note.txt is an ordinary file.
    EXPECT_EQ(runtime->resources().CheckFiles(1), std::vector<std::string>{"text/Note.txt"});
    // Past the last of the two roots the answer is an empty list, not an error.
    EXPECT_EQ(runtime->resources().CheckFiles(2), std::vector<std::string>{});
}

}  // namespace
