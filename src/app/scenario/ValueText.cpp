/*
 * Turns script words into typed values, compares those with values read from the game, and turns
 * game values into JSON. ParseValue decides a word's type from its spelling unless it is quoted,
 * and Compare then lets the actual value's type decide which expected values are allowed. Misuse
 * throws ScriptError, whereas a comparison that merely does not hold returns false.
 */
#include "app/scenario/ValueText.h"

#include <charconv>
#include <cmath>

namespace tv {

namespace {
constexpr double kTolerance = 0.0001;

// from_chars stops at the first character it cannot use, so the end pointer is checked too: 12abc
// parses as 12 but is refused.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

template <class T>
bool Ordered(const T& a, CompareOp op, const T& b) {
  switch (op) {
    case CompareOp::Eq:
      return a == b;
    case CompareOp::Ne:
      return a != b;
    case CompareOp::Lt:
      return a < b;
    case CompareOp::Le:
      return a <= b;
    case CompareOp::Gt:
      return a > b;
    case CompareOp::Ge:
      return a >= b;
  }
  return false;
}
}  // namespace

bool IsOp(const Word& w) {
  return !w.quoted && (w.text == "==" || w.text == "!=" || w.text == "<" || w.text == "<=" ||
                       w.text == ">" || w.text == ">=");
}

CompareOp ParseOp(const Word& w) {
  if (w == "==") return CompareOp::Eq;
  if (w == "!=") return CompareOp::Ne;
  if (w == "<") return CompareOp::Lt;
  if (w == "<=") return CompareOp::Le;
  if (w == ">") return CompareOp::Gt;
  if (w == ">=") return CompareOp::Ge;
  throw ScriptError("expected one of == != < <= > >=, got '" + w.text + "'");
}

// The table is indexed by the enum's value, so its order must match CompareOp: Eq, Ne, Lt, Le, Gt,
// Ge.
const char* OpText(CompareOp op) {
  static constexpr const char* kText[] = {"==", "!=", "<", "<=", ">", ">="};
  return kText[static_cast<int>(op)];
}

Value ParseValue(const Word& w) {
  if (w.quoted) return Value(w.text);
  if (w.text == "true") return Value(true);
  if (w.text == "false") return Value(false);
  if (w.text == "none") return Value(static_cast<GameObject*>(nullptr));
  int64_t i;
  // Whole numbers are tried first so that 5 stays an integer. One too large for 64 bits fails here
  // and becomes a double below, and a word that fits neither, such as +5, stays text.
  if (ParseWhole(w.text, i)) return Value(i);
  double d;
  if (ParseWhole(w.text, d)) return Value(d);
  return Value(w.text);
}

// Values within kTolerance count as equal for every operator, so == and < never both hold. With
// 1.00005 against 1 the gap is 0.00005: ==, <= and >= hold, while > does not.
bool CompareNumbers(double actual, CompareOp op, double expected) {
  bool equal = std::fabs(actual - expected) <= kTolerance;
  switch (op) {
    case CompareOp::Eq:
      return equal;
    case CompareOp::Ne:
      return !equal;
    case CompareOp::Lt:
      return actual < expected && !equal;
    case CompareOp::Le:
      return actual < expected || equal;
    case CompareOp::Gt:
      return actual > expected && !equal;
    case CompareOp::Ge:
      return actual > expected || equal;
  }
  return false;
}

bool Compare(const Value& actual, CompareOp op, const Value& expected,
             const std::vector<std::string_view>& enumNames) {
  // Objects are the same scene object, or compare with none or some.
  if (actual.isObject()) {
    if (op != CompareOp::Eq && op != CompareOp::Ne)
      throw ScriptError("an object field compares with == or != only");
    bool same;
    if (expected.isObject())
      same = actual.object() == expected.object();
    else if (expected.string() && *expected.string() == "some")
      same = actual.object() != nullptr;
    else
      throw ScriptError("an object field compares with none, some or an object");
    // Turns sameness into the answer for either operator: a null object against some gives same =
    // false, so == fails and != holds.
    return same == (op == CompareOp::Eq);
  }
  Value want = expected;
  // An enum name is replaced by its position: with the names Idle and Run, Run becomes 1 and is
  // compared as a number. An unknown name stays text, which a number field then rejects.
  if (auto* name = expected.string(); name && !enumNames.empty()) {
    for (size_t k = 0; k < enumNames.size(); ++k)
      if (enumNames[k] == *name) want = Value(static_cast<int64_t>(k));
  }
  if (auto* b = std::get_if<bool>(&actual.v)) {
    auto* wb = std::get_if<bool>(&want.v);
    if (!wb) throw ScriptError("a true/false field compares with true or false");
    return Ordered(*b, op, *wb);
  }
  if (actual.isNumber()) {
    if (!want.isNumber()) throw ScriptError("a number field compares with a number");
    return CompareNumbers(actual.number(), op, want.number());
  }
  if (auto* s = actual.string()) {
    if (!want.string()) throw ScriptError("a text field compares with text");
    // Text is ordered character by character, so "10" comes before "9".
    return Ordered(*s, op, *want.string());
  }
  if (actual.isNone()) {
    // The word none parses to a null object, so that counts as none as well as an empty value.
    bool wantNone = want.isNone() || (want.isObject() && !want.object());
    return (op == CompareOp::Eq) == wantNone;
  }
  throw ScriptError("this field cannot be compared; use .count for a list");
}

nlohmann::json ToJson(const Value& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
          // An object is written as its name alone, or as null when the reference holds nothing.
          return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
        } else if constexpr (std::is_same_v<T, Value::List>) {
          nlohmann::json list = nlohmann::json::array();
          for (const Value& item : v) list.push_back(ToJson(item));
          return list;
        } else {
          return v;
        }
      },
      value.v);
}

long ParseLong(const Word& w, const char* what) {
  long v = 0;
  auto [ptr, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
  if (w.quoted || ec != std::errc() || ptr != w.text.data() + w.text.size())
    throw ScriptError(std::string(what) + " must be a whole number, got '" + w.text + "'");
  return v;
}

// Goes through ParseValue, so whole numbers are accepted as well as decimals.
double ParseDouble(const Word& w, const char* what) {
  Value v = ParseValue(w);
  if (w.quoted || !v.isNumber())
    throw ScriptError(std::string(what) + " must be a number, got '" + w.text + "'");
  return v.number();
}

// The counts include the command word itself, so "quit" alone has size 1.
void Arity(const std::vector<Word>& w, size_t min, size_t max, const char* usage) {
  if (w.size() < min || w.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

}  // namespace tv
