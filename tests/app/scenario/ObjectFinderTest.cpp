/*
 * Checks how object expressions resolve against a small scene of labelled probes. The fixture
 * builds the scene, links the probes through their fields and publishes one as the class's
 * instance. The table test asks two things of each form, whether its object is active and which
 * label a field read reaches; the later tests cover error texts, tolerant lookups, hidden objects
 * and the comparison of object values.
 */
#include "app/scenario/ObjectFinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/ScriptLine.h"
#include "app/scenario/ValueText.h"
#include "platform/reflect/Reflect.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;
using ::testing::HasSubstr;

// Every object of the test scene carries one, so a field read through any form tells which
// object the form named.
class FinderProbe : public Behaviour {
 public:
  // What the reflected accessor hands out for '@FinderProbe'. It is static and so outlives each
  // test's scene, which is why the fixture sets and clears it.
  static inline Ref<FinderProbe> instance;
  std::string label;
  Ref<GameObject> shown, hidden, underHidden, empty;
  Ref<Transform> shownTransform;
  std::vector<Ref<FinderProbe>> probes;
  int count = 3;
};

// Expressions reach fields by the names given here. The registration happens while this constant
// is initialised; nothing reads the constant itself.
[[maybe_unused]] const auto kReflect = Reflect<FinderProbe>("FinderProbe")
                                           .Instance([] { return FinderProbe::instance.get(); })
                                           .Field("label", &FinderProbe::label)
                                           .Field("shown", &FinderProbe::shown)
                                           .Field("hidden", &FinderProbe::hidden)
                                           .Field("underHidden", &FinderProbe::underHidden)
                                           .Field("empty", &FinderProbe::empty)
                                           .Field("shownTransform", &FinderProbe::shownTransform)
                                           .Field("probes", &FinderProbe::probes)
                                           .Field("count", &FinderProbe::count);

// Hub (the instance)
//   Shown                tag Probe
//   Hidden (hidden)      tag Probe
// Parent (hidden)
//   UnderHidden          tag Probe, itself active
// Hub's fields hold all three and a list of their probes; Shown's hold Hidden and Hub.
class ObjectFinderTest : public ::testing::Test {
 protected:
  ObjectFinderTest() {
    FinderProbe& hub = Probe("Hub", nullptr);
    FinderProbe& shown = Probe("Shown", &hub.transform());
    FinderProbe& hidden = Probe("Hidden", &hub.transform());
    GameObject* parent = ctx.makeObject("Parent");
    FinderProbe& under = Probe("UnderHidden", &parent->transform());
    for (FinderProbe* p : {&shown, &hidden, &under}) p->gameObject().tag = "Probe";
    hidden.gameObject().SetActive(false);
    // Only the parent is switched off: UnderHidden's own flag stays on, and the forms that reach
    // it must still report it inactive.
    parent->SetActive(false);
    FinderProbe::instance = &hub;
    hub.shown = &shown.gameObject();
    hub.hidden = &hidden.gameObject();
    hub.underHidden = &under.gameObject();
    hub.shownTransform = &shown.transform();
    // The order fixes the indices the table uses: probes[0] is Shown, probes[1] Hidden, probes[2]
    // UnderHidden, and 3 is the first index past the end.
    hub.probes = {&shown, &hidden, &under};
    shown.hidden = &hidden.gameObject();
    shown.probes = {&hub};
  }
  // The body runs before ctx is destroyed, so the static reference is dropped while the probe
  // still exists.
  ~ObjectFinderTest() override { FinderProbe::instance = nullptr; }

  FinderProbe& Probe(const std::string& name, Transform* parent) {
    auto* probe = ctx.makeObject(name, parent)->AddComponent<FinderProbe>();
    probe->label = name;
    return *probe;
  }

  // The label of the object `expression` names, read as `expect EXPR:FinderProbe.label` does.
  static std::string Label(const std::string& expression) {
    // Appending one more field step means 'Shown' is read as 'Shown:FinderProbe.label'. A
    // ScriptError from the resolution passes through to the caller, which the table test relies
    // on.
    auto m = ObjectFinder::ResolveMember(expression + ":FinderProbe.label");
    return *m.type->FindField("label")->get(m.target).string();
  }

  SceneTestContext ctx;
};

// Inactive covers an object that is found but hidden and also a name that matches nothing, as
// 'Nowhere' shows; Error means IsActive throws.
enum class State { Active, Inactive, Error };

// State and label are independent: 'Hidden' and '@FinderProbe.hidden' are both inactive, yet only
// the second, reached through a field, lets its label be read. In a chain each step starts from
// the object before it: '@FinderProbe.probes[0]:FinderProbe.probes[0]' goes from Hub to Shown and
// back to Hub.
struct FormCase {
  const char* expression;
  State state;
  const char* label;  // the object a field read reaches; null when the read is an error
};

// Each form against an active object, a hidden one, one under a hidden parent, an empty field
// and an index past the end.
const FormCase kForms[] = {
    {"Shown", State::Active, "Shown"},
    {"Hub/Shown", State::Active, "Shown"},
    {"Hidden", State::Inactive, nullptr},
    {"Hub/Hidden", State::Inactive, nullptr},
    {"UnderHidden", State::Inactive, nullptr},
    {"Parent/UnderHidden", State::Inactive, nullptr},
    {"Nowhere", State::Inactive, nullptr},
    {"tag:Probe", State::Active, "Shown"},
    {"tag:Probe[0]", State::Active, "Shown"},
    {"tag:Probe[1]", State::Inactive, nullptr},
    {"@FinderProbe", State::Active, "Hub"},
    {"@FinderProbe.shown", State::Active, "Shown"},
    {"@FinderProbe.shownTransform", State::Active, "Shown"},
    {"@FinderProbe.hidden", State::Inactive, "Hidden"},
    {"@FinderProbe.underHidden", State::Inactive, "UnderHidden"},
    {"@FinderProbe.empty", State::Error, nullptr},
    {"@FinderProbe.count", State::Error, nullptr},
    {"@FinderProbe.probes[0]", State::Active, "Shown"},
    {"@FinderProbe.probes[1]", State::Inactive, "Hidden"},
    {"@FinderProbe.probes[2]", State::Inactive, "UnderHidden"},
    {"@FinderProbe.probes[3]", State::Error, nullptr},
    {"Shown:FinderProbe.hidden", State::Inactive, "Hidden"},
    {"Shown:FinderProbe.empty", State::Error, nullptr},
    {"Hidden:FinderProbe.shown", State::Error, nullptr},
    {"@FinderProbe.probes[0]:FinderProbe.probes[0]", State::Active, "Hub"},
    {"@FinderProbe.probes[0]:FinderProbe.hidden", State::Inactive, "Hidden"},
    {"@FinderProbe.probes[1]:FinderProbe.probes[0]", State::Error, nullptr},
    {"@FinderProbe.probes[0]:FinderProbe.probes[0]:FinderProbe.underHidden", State::Inactive,
     "UnderHidden"},
    {"tag:Probe:FinderProbe.hidden", State::Inactive, "Hidden"},
};

TEST_F(ObjectFinderTest, EachFormIsActiveInactiveOrAnErrorAndReadsItsObjectsFields) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.expression);
    if (c.state == State::Error) {
      EXPECT_THROW(ObjectFinder::IsActive(c.expression), ScriptError);
    } else {
      EXPECT_EQ(ObjectFinder::IsActive(c.expression), c.state == State::Active);
    }
    if (c.label)
      EXPECT_EQ(Label(c.expression), c.label);
    else
      EXPECT_THROW(Label(c.expression), ScriptError);
  }
}

TEST_F(ObjectFinderTest, AnEmptyFieldOrAShortListIsAnErrorNamingTheExpression) {
  // For a short list the message quotes the whole expression but counts the list that failed: the
  // chained case fails in Shown's list of one, not in Hub's list of three.
  const std::pair<const char*, const char*> cases[] = {
      {"@FinderProbe.empty", "'@FinderProbe.empty' is empty"},
      {"@FinderProbe.probes[3]",
       "'@FinderProbe.probes[3]': index 3 is past the end of FinderProbe.probes (3 entries)"},
      {"@FinderProbe.probes[0]:FinderProbe.probes[4]",
       "'@FinderProbe.probes[0]:FinderProbe.probes[4]': index 4 is past the end of "
       "FinderProbe.probes (1 entry)"},
      {"@FinderProbe.count", "FinderProbe.count holds no scene object"},
  };
  for (auto [expression, message] : cases) {
    try {
      ObjectFinder::Object(expression);
      ADD_FAILURE() << expression << " resolved";
    } catch (const ScriptError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message));
    }
  }
}

TEST_F(ObjectFinderTest, AskingForNoneFindsNothingInAnEmptyFieldOrAShortList) {
  for (const char* expression :
       {"@FinderProbe.empty", "@FinderProbe.probes[3]", "@FinderProbe.empty:FinderProbe.shown"}) {
    SCOPED_TRACE(expression);
    // With the flag set, an empty field or a short list gives null instead of a ScriptError, even
    // when the gap is in the middle of the chain as in the third expression.
    EXPECT_EQ(ObjectFinder::Find(expression, true), nullptr);
    EXPECT_TRUE(
        ObjectFinder::ResolveMember(std::string(expression) + ":FinderProbe.label", true).missing);
  }
  EXPECT_EQ(ObjectFinder::Find("@FinderProbe.hidden", true)->name, "Hidden");
}

TEST_F(ObjectFinderTest, AClassWithNoActiveInstanceNamesItsHiddenCarrier) {
  // With the accessor returning null, the class form falls back to objects that carry the
  // component.
  FinderProbe::instance = nullptr;
  GameObject& first = ObjectFinder::Object("@FinderProbe");
  EXPECT_EQ(first.name, "Hub");
  // Switching Hub off also takes Shown and Hidden out of play, and Parent is off already, so no
  // active probe is left; Hub must still be named.
  first.SetActive(false);
  EXPECT_EQ(ObjectFinder::Object("@FinderProbe").name, "Hub");
  EXPECT_FALSE(ObjectFinder::IsActive("@FinderProbe"));
}

TEST_F(ObjectFinderTest, AHiddenObjectIsReachedByNameOnlyWhereAFingerOrAContactWouldTry) {
  EXPECT_THROW(ObjectFinder::Object("Hub/Hidden"), ScriptError);
  EXPECT_EQ(ObjectFinder::ObjectIncludingHidden("Hub/Hidden").name, "Hidden");
  EXPECT_THROW(ObjectFinder::ObjectIncludingHidden("Hub/Nowhere"), ScriptError);
}

TEST_F(ObjectFinderTest, AnObjectFieldIsTheSameSceneObjectOrNot) {
  Value shown = Value(&ObjectFinder::Object("Shown"));
  Value hidden = Value(&ObjectFinder::Object("@FinderProbe.hidden"));
  // 'none' stands for an empty reference and 'some' matches an object, whichever it is, so the two
  // are unequal.
  Value none = ParseValue(Word{"none"});
  Value some = ParseValue(Word{"some"});
  struct Case {
    Value actual, expected;
    CompareOp op;
    bool holds;
  };
  const Case cases[] = {
      {shown, shown, CompareOp::Eq, true},   {shown, shown, CompareOp::Ne, false},
      {shown, hidden, CompareOp::Eq, false}, {shown, hidden, CompareOp::Ne, true},
      {shown, none, CompareOp::Eq, false},   {shown, some, CompareOp::Eq, true},
      {none, none, CompareOp::Eq, true},     {none, shown, CompareOp::Ne, true},
      {none, some, CompareOp::Ne, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Compare(c.actual, c.op, c.expected), c.holds);
  // Objects have no order, and comparing one with a number is an error rather than plain
  // inequality.
  EXPECT_THROW(Compare(shown, CompareOp::Lt, hidden), ScriptError);
  EXPECT_THROW(Compare(shown, CompareOp::Eq, Value(int64_t{3})), ScriptError);
}

}  // namespace
}  // namespace tv
