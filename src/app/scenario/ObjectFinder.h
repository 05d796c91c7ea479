#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

// Resolves the object and member names of scenario scripts. OBJECT is one of
//   Name, Parent/Child/Name       the first active object with that name or path, scene order
//   tag:Coin, tag:Coin[2]         the first (or third) active object with that tag
//   @Class                        the object carrying Class's instance
//   @Class.field, @Class.field[3] the object held in a field (or list entry) of that instance
//   OBJECT:Class.field[3]         the object held in a field of the Class behaviour on OBJECT;
//                                 hops chain: @A.list[0]:B.target:C.owner
// A field holding a behaviour, a component or a transform names the object carrying it. The @
// and field forms name their object whether it is active or not (so `expect inactive` can tell),
// and @Class falls back to a hidden carrier when no instance is active. An empty field or an
// index past the end is a ScriptError naming the expression, unless `lenient` (the `== none`
// checks), where it names nothing.
// Members are Class.member or OBJECT:Class.member, with `[3]` for a list entry and `.count`,
// `.x`, `.y` or `.z` after it.
class ObjectFinder {
 public:
  // The object named: nullptr when a Name or tag form matches no active object (or, when
  // lenient, a field form is empty).
  static GameObject* Find(const std::string& expression, bool lenient = false);
  // As Find, but throws ScriptError naming the expression when there is no object.
  static GameObject& Object(const std::string& expression);
  // As Object, but a Name or path also matches a hidden object when no active one does: what
  // a player's finger or a physics contact would reach, so the caller can say why it failed.
  static GameObject& ObjectIncludingHidden(const std::string& expression);
  // `expect active`: the object is active in the hierarchy; for a Name or tag form, some
  // active object matches.
  static bool IsActive(const std::string& expression);

  struct Member {
    const TypeInfo* type = nullptr;
    Behaviour* target = nullptr;  // null for a static member
    std::string member;
    int index = -1;        // the list entry in Class.list[3]
    std::string suffix;    // "count" in Class.list.count
    bool missing = false;  // lenient only: OBJECT named nothing, so the member reads as none
  };
  static Member ResolveMember(const std::string& expression, bool lenient = false);
  static const TypeInfo& Class(const std::string& name);
  static Behaviour& Instance(const TypeInfo& type);
  // Entry `index` of the list `value` holds (`field` names it, `expression` is what the script
  // wrote): past the end is a ScriptError, or none when lenient.
  static Value Entry(const Value& value, int index, const std::string& field,
                     const std::string& expression, bool lenient);
  // Splits "name[3]" into "name" and 3; no brackets gives -1.
  static std::pair<std::string, int> SplitIndex(const std::string& s);
};

}  // namespace tv
