#pragma once

#include <map>

namespace tv {

// A dictionary of dictionaries: T1 -> (T2 -> T3). Indexing by a missing outer key adds an
// empty inner dictionary and returns it, so reading through [] never fails.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
 public:
  bool ContainsKey(const T1& key1, const T2& key2) const {
    auto outer = this->find(key1);
    return outer != this->end() && outer->second.contains(key2);
  }
};

}  // namespace tv
