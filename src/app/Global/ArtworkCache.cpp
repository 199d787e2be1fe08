/*
 * Keeps at most four decoded covers, most recently used first, keyed by URL or by a digest of the
 * bytes. A URL ask starts an asynchronous load and parks an entry without a cover, which
 * `loadFinished` fills or drops once the waiters are answered; byte asks decode at once.
 */
#include "app/Global/ArtworkCache.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "kit/appkit/Image.h"

namespace zentrel {
namespace {

// The Music app hands over the cover's bytes at every ask; a digest of them names the cover
// without keeping a second copy.
std::string dataKey(const std::vector<std::uint8_t>& bytes) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return "data:" + std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string_view>{}(view));
}

}  // namespace

ArtworkCache& ArtworkCache::shared() {
  static ArtworkCache cache;
  return cache;
}

std::shared_ptr<kit::Image> ArtworkCache::coverAtURL(const std::string& url) {
  lastLoadingAsk = url;
  if (const Entry* entry = use(url)) {
    if (entry->cover) lastLoadingAsk.reset();
    return entry->cover;
  }
  const std::uint64_t load = nextLoad++;
  remember(Entry{url, nullptr, load});
  kit::Image::loadImageWithContentsOfURL(url, [this, url, load](std::shared_ptr<kit::Image> cover) {
    loadFinished(url, load, std::move(cover));
  });
  return nullptr;
}

std::shared_ptr<kit::Image> ArtworkCache::coverWithData(const std::vector<std::uint8_t>& bytes) {
  lastLoadingAsk.reset();
  const std::string key = dataKey(bytes);
  if (const Entry* entry = use(key)) return entry->cover;
  auto cover = kit::Image::imageWithData(bytes);
  if (cover) remember(Entry{key, cover, 0});
  return cover;
}

void ArtworkCache::removeAll() { entries.clear(); }

void ArtworkCache::whenLoaded(const std::string& url, std::function<void(std::shared_ptr<kit::Image>)> then) {
  waiting.emplace_back(url, std::move(then));
}

ArtworkCache::Entry* ArtworkCache::use(const std::string& key) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.key == key; });
  if (found == entries.end()) return nullptr;
  std::rotate(entries.begin(), found, found + 1);
  return &entries.front();
}

void ArtworkCache::remember(Entry entry) {
  entries.push_front(std::move(entry));
  // A fifth entry drops the least recently used one, even one still loading; that load then finds
  // nothing to fill.
  if (entries.size() > capacity) entries.pop_back();
}

void ArtworkCache::loadFinished(const std::string& url, std::uint64_t load, std::shared_ptr<kit::Image> cover) {
  // Waiters for this URL are moved out before any is called, so a callback may call `whenLoaded`
  // again without touching the list being erased.
  decltype(waiting) answered;
  std::erase_if(waiting, [&](auto& waiter) {
    if (waiter.first != url) return false;
    answered.push_back(std::move(waiter));
    return true;
  });
  for (auto& [waitedFor, then] : answered) then(cover);
  // Matching the load number as well as the URL leaves alone an entry that a later ask made after
  // this one was evicted or cleared.
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& entry) { return entry.key == url && entry.load == load; });
  if (found == entries.end()) return;
  // A failed load removes the entry, so the next ask for the URL starts a fresh load.
  if (cover)
    found->cover = std::move(cover);
  else
    entries.erase(found);
}

}  // namespace zentrel
