/*
 * Gives static access to the current engine's SqliteStore by forwarding each call with its
 * arguments unchanged, keeping no state of its own.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/app/Engine.h"
#include "platform/store/SqliteStore.h"

namespace tv {

namespace {
// Looked up on every call instead of being kept, so no reference to an earlier engine's store
// lingers. Callers need a current engine.
SqliteStore& store() {
  return Engine::Current().store();
}
}  // namespace

int KeyValueStore::GetInt(std::string_view key, int def) {
  return store().GetInt(key, def);
}
float KeyValueStore::GetFloat(std::string_view key, float def) {
  return store().GetFloat(key, def);
}
std::string KeyValueStore::GetString(std::string_view key, std::string_view def) {
  return store().GetString(key, def);
}
bool KeyValueStore::HasKey(std::string_view key) {
  return store().HasKey(key);
}
void KeyValueStore::SetInt(std::string_view key, int value) {
  store().SetInt(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
  store().SetFloat(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  store().SetString(key, value);
}
void KeyValueStore::DeleteKey(std::string_view key) {
  store().DeleteKey(key);
}

}  // namespace tv
