#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

// Resolves the object and member names of scenario scripts:
//   Name, Parent/Child/Name      the first active object with that name or path, scene order
//   @Class.field, @Class.field[3] the object held in a field (or list entry) of Class's instance
//   tag:Coin, tag:Coin[2]         the first (or third) active object with that tag
//   Class.member, OBJECT:Class.member   a field or operation of a class's instance, or of the
//                                       behaviour of that class on OBJECT
class ObjectFinder {
 public:
  // Throws ScriptError naming the object when nothing active matches.
  static GameObject& Object(const std::string& name);
  // As Object, but nullptr when nothing active matches.
  static GameObject* Find(const std::string& name);
  // As Find, but a name or path also matches a hidden object when no active one does.
  static GameObject* FindIncludingHidden(const std::string& name);

  struct Member {
    const TypeInfo* type = nullptr;
    Behaviour* target = nullptr;  // null for a static member
    std::string member;
    std::string suffix;  // "count" in Class.list.count
  };
  static Member ResolveMember(const std::string& expression);
  static const TypeInfo& Class(const std::string& name);
  static Behaviour& Instance(const TypeInfo& type);
};

}  // namespace tv
