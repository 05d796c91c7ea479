#include "fuzz/FuzzInput.h"
#include "platform/notify/NotificationScheduler.h"
#include "services/notify/NotificationData.h"

// The two notification texts the game keeps: the scheduler's records and the game's id list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(tv::fuzz::Text(data, size));
  tv::NotificationScheduler::ParseRecord("12", text);
  tv::NotificationData::Parse(text);
  return 0;
}
