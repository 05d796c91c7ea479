#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario/ScriptLine.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

// Parses a comparison operator; throws ScriptError for anything else.
CompareOp ParseOp(const Word& word);
bool IsOp(const Word& word);
const char* OpText(CompareOp op);

// A script value: integers, floats, true/false, none, quoted strings; a bare word is text (an
// enumeration member's name, say).
Value ParseValue(const Word& word);

// Compares as the scripts expect: numbers within 0.0001, text exactly, objects as the same
// scene object (none for an empty field) or against some. `enumNames` lets an enumeration field
// match a member's name.
bool Compare(const Value& actual, CompareOp op, const Value& expected,
             const std::vector<std::string_view>& enumNames = {});
bool CompareNumbers(double actual, CompareOp op, double expected);

nlohmann::json ToJson(const Value& value);

// Arguments of commands; each throws ScriptError naming `what` when the word does not fit.
long ParseLong(const Word& w, const char* what);
double ParseDouble(const Word& w, const char* what);
void Arity(const std::vector<Word>& w, size_t min, size_t max, const char* usage);

}  // namespace tv
