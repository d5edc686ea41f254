/*
 * Turns addresses into shared items that fill in later. LoadItem finds or creates the item, notes
 * the caller, asks the gate and hands the item to the source, while callers poll the returned
 * pointer for ready, error and progress. UnloadItem takes one caller off, and the last one to
 * leave sends the item back to the pool. An item the gate refused stays in the map, neither
 * loading nor ready, until ReloadPending tries again. A queue adds no loading of its own: it
 * passes each address to the cache and sums up the items it got back.
 */
#pragma once
// Brisko::Cache<T>: items loaded from addresses, keyed by address and shared
// among callers; a pluggable source (ICacheSource) fetches each item and
// marks it ready or failed. Brisko::CacheQueue<T>: a fixed list of addresses
// loaded and released together under one caller.
//
// Items are held by shared pointer; a source keeps its own pointer for the
// length of a load. Every Clear of an item raises its generation, so a load
// that outlives its item (ClearCache while downloading) sees a different
// generation and drops its result instead of writing into a reused item.
// Items still loading are never pooled: ClearCache forgets them and they go
// when their load ends.
// Callers are object identities (any pointer). Main thread only.

#include "platform/core/Event.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/PackageCache.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brisko {

using Caller = const void*;

template <class T>
class Cache;

// State of one address. With neither ready, loading nor isError set, the item is waiting for a
// load to be started.
template <class T>
class CacheItem {
public:
    T item{};
    std::string url;
    bool ready = false;
    bool loading = false;
    bool isError = false;
    bool isNetworkError = false;
    bool isHttpError = false;
    std::string error;
    // Not owned. Set when the item enters the map, and left in place by Clear.
    Cache<T>* cache = nullptr;
    std::shared_ptr<Plat::WebRequest> webRequest;
    std::vector<Caller> callersList;
    // Raised by every Clear.
    std::uint64_t generation = 0;

    const std::vector<Caller>& GetCallersList() const { return callersList; }
    void AddCaller(Caller c)
    {
        // A caller is listed once however often it asks, so a single RemoveCaller undoes any
        // number of requests.
        if (!ContainsCaller(c)) callersList.push_back(c);
    }
    bool ContainsCaller(Caller c) const
    {
        return std::find(callersList.begin(), callersList.end(), c) != callersList.end();
    }
    bool RemoveCaller(Caller c)
    {
        std::erase(callersList, c);
        // True means that nobody holds the item now. That is also the answer for an unknown caller
        // when the list was already empty.
        return callersList.empty();
    }
    float GetProgress() const
    {
        // Ready is tested before the error, and an error gives -1, which callers must not mistake
        // for a fraction. A load without a web request reports 0 until it is ready.
        if (ready) return 1.0f;
        if (isError) return -1.0f;
        if (!loading) return 0.0f;
        return webRequest ? webRequest->progress() : 0.0f;
    }
    void ClearError()
    {
        isError = isNetworkError = isHttpError = false;
        error.clear();
    }
    void Clear()
    {
        ClearError();
        ready = loading = false;
        item = T{};
        url.clear();
        webRequest.reset();
        callersList.clear();
        // Not reset with the other fields: the number must keep rising while the item is reused,
        // or an old load could match it again.
        ++generation;
    }
    void AbortLoad()
    {
        if (loading && webRequest) webRequest->Abort();
    }
};

template <class T>
class ICacheSource {
public:
    virtual ~ICacheSource() = default;
    // The shared pointer lets a source keep the item alive beyond its removal from the cache.
    virtual void LoadItem(const std::shared_ptr<CacheItem<T>>& item) = 0;
    // The cache calls this before Clear, so the address, the value and the request can still be
    // read here.
    virtual void UnloadItem(CacheItem<T>& item) = 0;
};

// The error text of a failed item with its kind prefix.
template <class T>
std::string ErrorText(const CacheItem<T>& i)
{
    // The network flag wins if both flags are set.
    if (i.isNetworkError) return "Network Error: " + i.error;
    if (i.isHttpError) return "Http Error: " + i.error;
    return "Error: " + i.error;
}

template <class T>
class Cache {
public:
    using Item = CacheItem<T>;
    using ItemPtr = std::shared_ptr<Item>;
    using OnLoadPromptDelegate = std::function<bool()>;

    virtual ~Cache() = default;

    // The load gate: every function is asked, the last answer counts; no
    // function: every load is allowed.
    std::vector<OnLoadPromptDelegate> onLoadPrompt;
    Plat::Event<Item&> onLoadError;

    void SetSource(ICacheSource<T>* s) { _source = s; }
    virtual ICacheSource<T>* source() { return _source; }
    const std::map<std::string, ItemPtr, std::less<>>& GetItems() const { return items; }
    std::size_t PoolSize() const { return itemsPool.size(); }

    // Returns the item at once, usually before it is ready. A known item is loaded again only if
    // it had failed; one that is loading, ready or held back by the gate is just shared.
    virtual ItemPtr LoadItem(std::string_view address, Caller caller)
    {
        ItemPtr item;
        if (auto it = items.find(address); it != items.end()) {
            item = it->second;
            item->AddCaller(caller);
            if (!item->isError) return item;
            item->ClearError();
        } else {
            if (itemsPool.empty()) {
                item = std::make_shared<Item>();
            } else {
                item = itemsPool.back();
                itemsPool.pop_back();
            }
            // A pooled item was cleared on its way in, so only these fields need filling. It must
            // be in the map before the source runs, so that a source finishing at once finds it
            // there.
            item->url = std::string(address);
            item->cache = this;
            item->AddCaller(caller);
            items.emplace(item->url, item);
        }
        // A refused item is still returned and keeps its caller. The source is reached through
        // source() so that an override takes effect.
        if (GateAllows() && source()) source()->LoadItem(item);
        return item;
    }

    void ReloadPending()
    {
        if (!GateAllows()) return;
        // Collected first, because a source may change the map during LoadItem and break a walk
        // over it. Failed items that are not loading are included, hence the ClearError below.
        std::vector<ItemPtr> pending;
        for (auto& [url, item] : items) {
            if (!item->ready && !item->loading) pending.push_back(item);
        }
        for (ItemPtr& item : pending) {
            item->ClearError();
            if (source()) source()->LoadItem(item);
        }
    }

    void UnloadItem(Item* item, Caller caller)
    {
        if (!item || !item->RemoveCaller(caller)) return;
        auto it = items.find(item->url);
        // Compares the pointer as well as the address: an item already removed, or replaced by a
        // newer one under the same address, is left alone.
        if (it == items.end() || it->second.get() != item) return;
        // Holds the item past the erase, which may drop the map's last reference to it.
        ItemPtr keep = it->second;
        if (source()) source()->UnloadItem(*keep);
        items.erase(it);
        // Read before Clear, which resets the flag. An item still loading must not reach the pool,
        // since its load could meet the next user.
        const bool loading = keep->loading;
        keep->Clear();
        if (!loading) itemsPool.push_back(std::move(keep));
    }
    void UnloadItem(std::string_view address, Caller caller)
    {
        if (auto it = items.find(address); it != items.end()) UnloadItem(it->second.get(), caller);
    }

    ItemPtr GetItem(std::string_view address) const
    {
        auto it = items.find(address);
        return it == items.end() ? nullptr : it->second;
    }
    ItemPtr GetItem(std::string_view address, Caller caller) const
    {
        ItemPtr i = GetItem(address);
        // Gives the item only to a caller that is on its list; anyone else gets null, as for an
        // unknown address.
        return (i && i->ContainsCaller(caller)) ? i : nullptr;
    }

    bool ready() const
    {
        // True for an empty cache, in line with the progress of 1.0 reported then.
        return std::all_of(items.begin(), items.end(), [](const auto& p) { return p.second->ready; });
    }
    bool loading() const
    {
        return Any([](const Item& i) { return i.loading; });
    }
    bool isError() const
    {
        return Any([](const Item& i) { return i.isError; });
    }
    bool isNetworkError() const
    {
        return Any([](const Item& i) { return i.isNetworkError; });
    }
    bool isHttpError() const
    {
        return Any([](const Item& i) { return i.isHttpError; });
    }
    std::optional<std::string> error() const
    {
        // The map is ordered by address, so with several failures the first address in that order
        // is reported, not the earliest failure.
        for (const auto& [url, i] : items) {
            if (i->isError) return ErrorText(*i);
        }
        return std::nullopt;
    }

    // Returning false means that sizes are unknown, and GetProgress then counts items instead. An
    // override that knows the sizes returns true.
    virtual bool GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull)
    {
        sizeLoaded = sizeFull = 0.0f;
        return false;
    }
    float GetProgressBasedOnCount() const
    {
        if (items.empty()) return 1.0f;
        float sum = 0.0f;
        for (const auto& [url, i] : items) {
            // A failed item adds 0 rather than its -1. One ready, one half loaded and one failed
            // item give (1 + 0.5 + 0) / 3 = 0.5, so the cache stays below 1 while a failure
            // remains.
            if (!i->isError) sum += i->ready ? 1.0f : i->GetProgress();
        }
        return sum / static_cast<float>(items.size());
    }
    float GetProgress()
    {
        if (items.empty()) return 1.0f;
        float loaded = 0.0f, full = 0.0f;
        // A full size of 0 counts as done, which also avoids dividing by zero.
        if (GetProgressBasedOnSize(loaded, full)) return full > 0.0f ? loaded / full : 1.0f;
        return GetProgressBasedOnCount();
    }

    // Whether the platform's package cache holds any version of the file
    // the address names (the text after its last "/").
    static bool IsCachedInMemory(std::string_view address)
    {
        const std::size_t slash = address.rfind('/');
        return Plat::PackageCache::HoldsAnyVersion(slash == std::string_view::npos ? address
                                                                                    : address.substr(slash + 1));
    }

    void ClearCache()
    {
        // The map is emptied before any abort or unload runs, so code called from there sees an
        // empty cache and can add items without disturbing this loop.
        auto all = std::move(items);
        items.clear();
        for (auto& [url, item] : all) {
            item->AbortLoad();
            if (source()) source()->UnloadItem(*item);
            // Read after the abort and the unload, so an item whose load they ended can still be
            // pooled.
            const bool loading = item->loading;
            item->Clear();
            if (!loading) itemsPool.push_back(item);
        }
    }

protected:
    bool GateAllows() const
    {
        bool allow = true;
        for (const auto& f : onLoadPrompt) {
            // Later answers overwrite earlier ones: true then false refuses, false then true
            // allows. Empty functions are passed over.
            if (f) allow = f();
        }
        return allow;
    }
    template <class F>
    bool Any(F f) const
    {
        return std::any_of(items.begin(), items.end(), [&](const auto& p) { return f(*p.second); });
    }

    ICacheSource<T>* _source = nullptr;
    // std::less<> allows lookups by string_view without building a string.
    std::map<std::string, ItemPtr, std::less<>> items;
    std::vector<ItemPtr> itemsPool;
};

template <class T>
class CacheQueue {
public:
    using Item = CacheItem<T>;
    using ItemPtr = std::shared_ptr<Item>;

    CacheQueue(Cache<T>* c, std::vector<std::string> addresses) : cache(c), urls(std::move(addresses)) {}
    virtual ~CacheQueue() = default;

    Caller caller = nullptr;
    Cache<T>* cache = nullptr;
    std::vector<std::string> urls;
    std::vector<ItemPtr> cacheItems;

    // The queue's own address serves as the caller, so two queues over the same addresses hold
    // their items separately.
    void Load() { Load(this); }
    void Load(Caller c)
    {
        // A queue that is already loaded ignores the call, and its first caller stays in force
        // until Unload.
        if (!cacheItems.empty() || !cache) return;
        caller = c;
        cacheItems.resize(urls.size());
        for (std::size_t i = 0; i < urls.size(); ++i) cacheItems[i] = cache->LoadItem(urls[i], c);
    }
    void Unload() { Unload(caller); }
    // The caller must be the one given to Load. With another one the cache keeps the items under
    // the first caller, while the queue forgets them.
    void Unload(Caller c)
    {
        if (cacheItems.empty()) return;
        for (ItemPtr& i : cacheItems) {
            // An address listed twice yields the same item twice. The first pass may clear it, and
            // the second then finds no matching entry in the cache and does nothing.
            if (cache) cache->UnloadItem(i.get(), c);
            i.reset();
        }
        cacheItems.clear();
    }

    bool ready() const
    {
        // An unloaded queue counts as ready, as nothing is outstanding.
        return std::all_of(cacheItems.begin(), cacheItems.end(), [](const ItemPtr& i) { return i && i->ready; });
    }
    bool loading() const
    {
        return Any([](const Item& i) { return i.loading; });
    }
    bool isError() const
    {
        return Any([](const Item& i) { return i.isError; });
    }
    bool isNetworkError() const
    {
        return Any([](const Item& i) { return i.isNetworkError; });
    }
    bool isHttpError() const
    {
        return Any([](const Item& i) { return i.isHttpError; });
    }
    std::optional<std::string> error() const
    {
        for (const ItemPtr& i : cacheItems) {
            if (i && i->isError) return ErrorText(*i);
        }
        return std::nullopt;
    }

    virtual bool GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull)
    {
        sizeLoaded = sizeFull = 0.0f;
        return false;
    }
    float GetProgressBasedOnCount() const
    {
        if (cacheItems.empty()) return 1.0f;
        float sum = 0.0f;
        for (const ItemPtr& i : cacheItems) {
            // Unlike the cache, one failed item turns the whole result into -1, so callers must
            // test for a negative value before showing it.
            if (i->isError) return -1.0f;
            sum += i->GetProgress();
        }
        return sum / static_cast<float>(cacheItems.size());
    }
    float GetProgress()
    {
        if (cacheItems.empty()) return 1.0f;
        float loaded = 0.0f, full = 0.0f;
        if (GetProgressBasedOnSize(loaded, full)) return full > 0.0f ? loaded / full : 1.0f;
        return GetProgressBasedOnCount();
    }

protected:
    template <class F>
    bool Any(F f) const
    {
        return std::any_of(cacheItems.begin(), cacheItems.end(), [&](const ItemPtr& i) { return i && f(*i); });
    }
};

}  // namespace Brisko
