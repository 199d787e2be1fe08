#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Image;
}

namespace zentrel {

// Covers decoded once and kept for the few tracks around the current one: every surface refreshes
// its cover on every track refresh and tries again a second later, and each of those finds the
// cover here instead of asking the network or the decoder again. Main thread only; loads hand
// their result back through the main queue.
class ArtworkCache {
 public:
  static constexpr std::size_t capacity = 4;

  static ArtworkCache& shared();

  // The cover behind `url`; none while it loads (the first ask starts the load, off the main
  // thread) and none when it did not load (the next ask tries again).
  std::shared_ptr<kit::Image> coverAtURL(const std::string& url);
  // The cover in these bytes, decoded the first time they are seen; none when they are no image.
  std::shared_ptr<kit::Image> coverWithData(const std::vector<std::uint8_t>& bytes);

  // Forgets every cover; loads under way then find nothing to fill.
  void removeAll();

  // The URL of the latest `coverAtURL` ask that found its cover still loading, until an ask finds
  // a cover or `forgetLoadingAsk` is called.
  const std::optional<std::string>& loadingAsk() const { return lastLoadingAsk; }
  void forgetLoadingAsk() { lastLoadingAsk.reset(); }
  // Calls `then` on the main thread when the load of `url` that is under way ends: with the cover,
  // or none when it did not load.
  void whenLoaded(const std::string& url, std::function<void(std::shared_ptr<kit::Image>)> then);

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<kit::Image> cover;  // none while loading
    std::uint64_t load = 0;             // which load fills it, 0 for none
  };

  // The entry under `key`, made the most recently used; null when there is none.
  Entry* use(const std::string& key);
  void remember(Entry entry);
  void loadFinished(const std::string& url, std::uint64_t load, std::shared_ptr<kit::Image> cover);

  std::deque<Entry> entries;  // the most recently used first
  std::uint64_t nextLoad = 1;
  std::optional<std::string> lastLoadingAsk;
  // Kept apart from the entries, which a load may outlive.
  std::vector<std::pair<std::string, std::function<void(std::shared_ptr<kit::Image>)>>> waiting;
};

}  // namespace zentrel
