// The `expect` checks of the scenario runner.
#include <chrono>
#include <cmath>
#include <thread>

#include "app/scenario/ObjectFinder.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ValueText.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {
// The count takes in the leading `expect` and the check's name: `expect scene NAME` is 3 words.
void Need(const std::vector<Word>& w, size_t count, const char* usage) {
  if (w.size() != count) throw ScriptError(std::string("usage: expect ") + usage);
}

template <class T>
T& On(GameObject& object, const char* what) {
  T* component = object.GetComponent<T>();
  if (!component) throw ScriptError("'" + object.name + "' has no " + what);
  return *component;
}

// The tail of `expect event|collector KIND [WORD...] [OP N]`; without OP N it means >= 1.
struct CountCheck {
  std::vector<Word> words;
  CompareOp op = CompareOp::Ge;
  double n = 1;
};

// Needs at least three words in `w`, which both callers check first. Only the last word but one
// can be the operator: a tail of `gold >= 3` gives op Ge, n 3 and the words {gold}, while a tail
// without an operator is all words.
CountCheck ParseCountCheck(const std::vector<Word>& w) {
  CountCheck check{std::vector<Word>(w.begin() + 3, w.end())};
  auto& words = check.words;
  if (words.size() >= 2 && IsOp(words[words.size() - 2])) {
    check.op = ParseOp(words[words.size() - 2]);
    Value count = ParseValue(words.back());
    if (!count.isNumber()) throw ScriptError("an event count must be a number");
    check.n = count.number();
    words.resize(words.size() - 2);
  }
  return check;
}

// Longer than the uploader's request timeouts, so a check never gives up on a batch in flight.
constexpr std::chrono::seconds kUploadWait{15};

nlohmann::json ColorJson(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

// Paired names such as active and inactive share one handler, which reads w[1] again to tell which
// state is wanted.
const std::map<std::string, ScenarioRunner::Handler>& ScenarioRunner::Checks() {
  static const std::map<std::string, Handler> checks = {
      {"scene", &ScenarioRunner::ExpectScene},
      {"store", &ScenarioRunner::ExpectStore},
      {"active", &ScenarioRunner::ExpectActive},
      {"inactive", &ScenarioRunner::ExpectActive},
      {"text", &ScenarioRunner::ExpectText},
      {"color", &ScenarioRunner::ExpectColor},
      {"interactable", &ScenarioRunner::ExpectInteractable},
      {"not-interactable", &ScenarioRunner::ExpectInteractable},
      {"timescale", &ScenarioRunner::ExpectTimescale},
      {"quality", &ScenarioRunner::ExpectQuality},
      {"volume", &ScenarioRunner::ExpectVolume},
      {"event", &ScenarioRunner::ExpectEvent},
      {"collector", &ScenarioRunner::ExpectCollector},
  };
  return checks;
}

void ScenarioRunner::Expect(const Words& w) {
  if (w.size() < 2) throw ScriptError("usage: expect WHAT ...");
  const auto& checks = Checks();
  // A quoted word skips the table, and whatever the table lacks is read as a Class.field check, so
  // a misspelt check name is reported by ExpectField.
  auto it = w[1].quoted ? checks.end() : checks.find(w[1].text);
  (this->*(it == checks.end() ? &ScenarioRunner::ExpectField : it->second))(w);
}

void ScenarioRunner::ExpectScene(const Words& w) {
  Need(w, 3, "scene NAME");
  const SceneInfo* active = engine().scenes().active();
  std::string name = active ? active->name : "";
  if (name != w[2].text) Fail(name);
}

void ScenarioRunner::ExpectStore(const Words& w) {
  if (w.size() == 4 && w[3] == "absent") {
    if (engine().store().HasKey(w[2].text)) Fail("present");
    return;
  }
  Need(w, 5, "store KEY OP VALUE | store KEY absent");
  SqliteStore& store = engine().store();
  std::optional<Value> actual;
  // Entries hold a variant; visit turns whichever type is stored into a Value that Compare can
  // take.
  for (auto& e : store.All())
    if (e.key == w[2].text) actual = std::visit([](const auto& v) { return Value(v); }, e.value);
  // The next line dereferences `actual`, so this depends on Fail not returning.
  if (!actual) Fail("absent");
  if (!Compare(*actual, ParseOp(w[3]), ParseValue(w[4]))) Fail(ToJson(*actual));
}

void ScenarioRunner::ExpectActive(const Words& w) {
  Need(w, 3, "active|inactive OBJECT");
  // ObjectFinder works on Engine::Current(), so engine() is called before it.
  engine();
  bool isActive = ObjectFinder::IsActive(w[2].text);
  if (isActive != (w[1] == "active")) Fail(isActive ? "active" : "inactive");
}

void ScenarioRunner::ExpectText(const Words& w) {
  Need(w, 5, "text OBJECT OP \"...\"");
  engine();
  // A button's caption is the text widget on it or under it.
  GameObject& object = ObjectFinder::Object(w[2].text);
  Text* widget = object.GetComponentInChildren<Text>();
  if (!widget) throw ScriptError("'" + object.name + "' has no text");
  const std::string& shown = widget->text;
  // The expected word is taken as text without ParseValue, so 10 is compared as a string, not as a
  // number.
  if (!Compare(Value(shown), ParseOp(w[3]), Value(w[4].text))) Fail(shown);
}

void ScenarioRunner::ExpectColor(const Words& w) {
  if (w.size() != 6 && w.size() != 7) throw ScriptError("usage: expect color OBJECT R G B [A]");
  engine();
  GameObject& object = ObjectFinder::Object(w[2].text);
  Color c;
  // An Image wins over a Text on the same object; with neither, On throws.
  if (auto* image = object.GetComponent<Image>())
    c = image->color;
  else
    c = On<Text>(object, "image or text").color;
  float want[4] = {0, 0, 0, 1};
  // Word 3 goes to want[0] and word 6, if given, to want[3]; without it alpha is expected to be 1.
  // The size check at the top keeps the index inside the array.
  for (size_t i = 3; i < w.size(); ++i) want[i - 3] = static_cast<float>(ParseValue(w[i]).number());
  float got[4] = {c.r, c.g, c.b, c.a};
  // Each channel has a tolerance of 0.01: 0.5 against 0.505 passes, against 0.52 it fails.
  for (int i = 0; i < 4; ++i)
    if (std::fabs(got[i] - want[i]) > 0.01f) Fail(ColorJson(c));
}

void ScenarioRunner::ExpectInteractable(const Words& w) {
  Need(w, 3, "interactable|not-interactable OBJECT");
  engine();
  bool interactable = On<Button>(ObjectFinder::Object(w[2].text), "button").interactable;
  if (interactable != (w[1] == "interactable")) Fail(interactable);
}

void ScenarioRunner::ExpectTimescale(const Words& w) {
  Need(w, 4, "timescale OP V");
  double scale = engine().clock().timeScale;
  if (!CompareNumbers(scale, ParseOp(w[2]), ParseValue(w[3]).number())) Fail(scale);
}

void ScenarioRunner::ExpectQuality(const Words& w) {
  Need(w, 4, "quality OP LEVEL");
  engine();
  int level = QualitySettings::GetQualityLevel();
  if (!CompareNumbers(level, ParseOp(w[2]), ParseValue(w[3]).number())) Fail(level);
}

void ScenarioRunner::ExpectVolume(const Words& w) {
  engine();
  // The word count picks the form: four words compare the master volume, five the volume of one
  // object's audio source.
  if (w.size() == 4) {
    float volume = engine().masterVolume;
    if (!CompareNumbers(volume, ParseOp(w[2]), ParseValue(w[3]).number())) Fail(volume);
    return;
  }
  Need(w, 5, "volume OP V | volume OBJECT OP V");
  float volume = On<AudioSource>(ObjectFinder::Object(w[2].text), "audio source").volume;
  if (!CompareNumbers(volume, ParseOp(w[3]), ParseValue(w[4]).number())) Fail(volume);
}

void ScenarioRunner::ExpectEvent(const Words& w) {
  if (w.size() < 3) throw ScriptError("usage: expect event KIND [WORD...] [OP N]");
  CountCheck check = ParseCountCheck(w);
  // Only the log is read, with no call to engine(). To check that nothing happened a script writes
  // `== 0`, since the default asks for one or more.
  size_t count = events_.Count(w[2].text, check.words);
  if (!CompareNumbers(static_cast<double>(count), check.op, check.n)) Fail(count);
}

// expect Class.field OP VALUE, expect OBJECT:Class.field OP VALUE
void ScenarioRunner::ExpectField(const Words& w) {
  Need(w, 4, "Class.field OP VALUE");
  const std::string& what = w[1].text;
  engine();
  // The operator is needed before the lookup, since only `== none` makes it lenient; in other
  // checks an empty field on the way is an error.
  CompareOp op = ParseOp(w[2]);
  // An empty field or a list too short for the index is what `== none` asks about.
  bool askingNone = op == CompareOp::Eq && w[3] == "none";
  auto m = ObjectFinder::ResolveMember(what, askingNone);
  // ResolveMember also accepts operations, which have no stored value to read, so a member without
  // a field is refused here.
  const FieldInfo* field = m.type->FindField(m.member);
  if (!field) throw ScriptError(m.type->name() + " has no field '" + m.member + "'");
  // Starts as a null object, which stands for none. When the object part named nothing, the field
  // is not read and this value goes on to Compare.
  Value actual = Value(static_cast<GameObject*>(nullptr));
  if (!m.missing) {
    actual = field->get(m.target);
    if (m.index >= 0)
      actual =
          ObjectFinder::Entry(actual, m.index, m.type->name() + "." + m.member, what, askingNone);
  }
  if (!m.suffix.empty() && !m.missing) {
    const Value::List* list = actual.list();
    if (!list) throw ScriptError(what + " is not a list");
    if (m.suffix == "count") {
      actual = Value(static_cast<int64_t>(list->size()));
    } else {
      // A vector's x, y or z.
      size_t axis = static_cast<size_t>(m.suffix[0] - 'x');
      // ResolveMember lets only count, x, y and z through, so axis is 0, 1 or 2; the check covers
      // shorter lists, such as z on two entries.
      if (axis >= list->size()) throw ScriptError(what + " has no such axis");
      Value item = (*list)[axis];  // copied first: it lives inside `actual`
      actual = item;
    }
  }
  // An object field compares with none, some, or the object an OBJECT names.
  Value expected = ParseValue(w[3]);
  // An unquoted word other than `some` that parses as a string is looked up as an object, hidden
  // ones included, so a field holding an inactive object can still match by name. A quoted word
  // stays a string.
  if (actual.isObject() && expected.string() && !w[3].quoted && !(w[3] == "some"))
    expected = Value(&ObjectFinder::ObjectIncludingHidden(w[3].text));
  if (!Compare(actual, op, expected, field->enumNames)) Fail(ToJson(actual));
}

// expect collector KIND [WORD...] [OP N]: records the loopback collector took, by type
// ("event", "user_property", "user_id"), once the running game's outbox has been sent.
void ScenarioRunner::ExpectCollector(const Words& w) {
  if (w.size() < 3) throw ScriptError("usage: expect collector KIND [WORD...] [OP N]");
  CollectorStub& stub = collector();
  CountCheck check = ParseCountCheck(w);
  auto until = std::chrono::steady_clock::now() + kUploadWait;
  // Tests engine_ rather than calling engine(), so with no game there is nothing to wait for.
  // Running out of time is no error by itself: the count below is made with what has arrived.
  while (engine_ && engine_->analytics().waitingRecords() > 0 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  size_t count = 0;
  for (const auto& record : stub.Records())
    if (record.value("type", "") == w[2].text && EventLog::Carries(record, check.words)) ++count;
  if (!CompareNumbers(static_cast<double>(count), check.op, check.n)) Fail(count);
}

}  // namespace tv
