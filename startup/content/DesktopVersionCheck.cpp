#include "startup/content/DesktopVersionCheck.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/ByteDownload.h"
#include "platform/net/WebRequest.h"
#include "startup/content/CaelixBundles.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace Caelix {

namespace {

// `text` cut to at most `max` bytes, never inside a UTF-8 sequence.
void CutUtf8(std::string& text, std::size_t max)
{
    if (text.size() <= max) return;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    text.resize(end);
}

std::string StringMember(const nlohmann::json& o, const char* name)
{
    const auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ParseInt(std::string_view text, int& out)
{
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> SplitDots(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

std::optional<Plat::DateTime> DesktopVersionCheck::DesktopVersionData::GetDate() const
{
    const std::vector<std::string_view> parts = [this] {
        std::vector<std::string_view> out;
        std::string_view rest = date;
        while (true) {
            const std::size_t dash = rest.find('-');
            out.push_back(rest.substr(0, dash));
            if (dash == std::string_view::npos) break;
            rest.remove_prefix(dash + 1);
        }
        return out;
    }();
    int y = 0, m = 0, d = 0;
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() > 2 || parts[2].size() > 2 ||
        !ParseInt(parts[0], y) || !ParseInt(parts[1], m) || !ParseInt(parts[2], d))
        return std::nullopt;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > Plat::DateTime::DaysInMonth(y, m)) return std::nullopt;
    return Plat::DateTime(y, m, d);
}

bool DesktopVersionCheck::DesktopVersionData::Parse(std::string_view body, DesktopVersionData& out)
{
    const nlohmann::json j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    out = {};
    if (const auto it = j.find("version"); it != j.end() && it->is_number()) {
        const double v = it->get<double>();
        if (std::isfinite(v)) out.version = static_cast<float>(v);
    }
    out.version2 = StringMember(j, "version2");
    out.date = StringMember(j, "date");
    out.url = StringMember(j, "url");
    if (const auto it = j.find("descs"); it != j.end() && it->is_array()) {
        for (const nlohmann::json& d : *it) {
            if (!d.is_object()) continue;
            out.descs.push_back(
                {StringMember(d, "text"), StringMember(d, "size"), StringMember(d, "color"), StringMember(d, "align")});
        }
    }
    return true;
}

void DesktopVersionCheck::LoadVersionFromWeb(Plat::Event<>::Handler onFinish)
{
    Plat::Log::Info("DesktopVersionCheck :: LoadVersionFromWeb");
    if (onFinish) {
        onVersionCheckFinish.Remove(onFinish);
        onVersionCheckFinish.Add(std::move(onFinish));
    }
    if (status == Status::Checking) return;
    status = Status::Checking;
    Plat::Log::Info("DesktopVersionCheck :: LoadVersionFromWebStepper");
    Plat::DownloadOptions options;
    options.timeoutMs = static_cast<int>(TimeoutSeconds * 1000.0f);
    options.connectTimeoutMs = options.timeoutMs;
    options.maxBytes = MaxReplyBytes;
    request_ = Plat::ByteDownload::Start(RequestURL(), options);
    timer_ = 0.0f;
}

void DesktopVersionCheck::Update()
{
    if (status != Status::Checking || !request_) return;
    if (request_->isDone()) {
        const std::shared_ptr<Plat::WebRequest> done = std::move(request_);
        Process(*done);
        return;
    }
    if (timer_ > TimeoutSeconds) {
        Plat::Log::Warning("DesktopVersionCheck :: no reply within {} s", TimeoutSeconds);
        request_->Abort();
        request_.reset();
        Finish(Status::FinishedError);
        return;
    }
    timer_ += Plat::Time::unscaledDeltaTime();
}

void DesktopVersionCheck::OnDestroy()
{
    if (request_) request_->Abort();
    request_.reset();
}

void DesktopVersionCheck::Process(const Plat::WebRequest& request)
{
    Plat::Log::Info("DesktopVersionCheck :: LoadVersionFromWebProcessWWW 1");
    if (!request.succeeded() || request.text().empty()) {
        Plat::Log::Warning("DesktopVersionCheck :: no reply [{}]",
                           request.error().empty() ? std::string("empty body") : request.error());
        Finish(Status::FinishedError);
        return;
    }
    DesktopVersionData reply;
    if (!DesktopVersionData::Parse(request.text(), reply)) {
        Plat::Log::Error("DesktopVersionCheck :: the reply is no JSON object");
        Finish(Status::FinishedError);
        return;
    }
    Bound(reply);
    const std::optional<Plat::DateTime> date = reply.GetDate();
    Plat::Log::Info("DesktopVersionCheck :: LoadVersionFromWebProcessWWW 2 : currentVersion[" + currentVersion +
                    "] _data.version2[" + reply.version2 + "] date[" + (date ? reply.date : std::string()) + "]");
    if (reply.version2.empty()) {
        Finish(Status::FinishedNothingNew);
    } else if (IsNewerVersion(currentVersion, reply.version2)) {
        Plat::Log::Info("DesktopVersionCheck :: LoadVersionFromWebProcessWWW 3.1 : FinishedVersionPending");
        data = std::move(reply);
        Finish(Status::FinishedVersionPending);
    } else {
        Plat::Log::Info("DesktopVersionCheck :: LoadVersionFromWebProcessWWW 3.2 : FinishedNothingNew");
        Finish(Status::FinishedNothingNew);
    }
}

void DesktopVersionCheck::Finish(Status finished)
{
    status = finished;
    onVersionCheckFinish();
}

bool DesktopVersionCheck::IsNewerVersion(std::string_view current, std::string_view candidate)
{
    const std::vector<std::string_view> a = SplitDots(current);
    const std::vector<std::string_view> b = SplitDots(candidate);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int x = 0, y = 0;
        if (!ParseInt(a[i], x) || !ParseInt(b[i], y)) {
            Plat::Log::Error("error could not parse desktop version check : current[" + std::string(current) +
                             "] check[" + std::string(candidate) + "] on[" + std::to_string(i) + "]");
            return false;
        }
        if (y > x) return true;
        if (y < x) return false;
    }
    return false;
}

std::string DesktopVersionCheck::RequestURL() { return CaelixBundles::HomepageURLBase() + RequestPath; }

bool DesktopVersionCheck::IsDownloadURLAllowed(std::string_view url)
{
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != scheme[i]) return false;
    }
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20u || c == 0x7f) return false;
    }
    const std::string host = Plat::ByteDownload::Host(url);
    return !host.empty() && host == Plat::ByteDownload::Host(CaelixBundles::HomepageURLBase());
}

void DesktopVersionCheck::Bound(DesktopVersionData& d)
{
    CutUtf8(d.version2, MaxVersionBytes);
    CutUtf8(d.date, MaxVersionBytes);
    if (!d.url.empty() && !IsDownloadURLAllowed(d.url)) {
        Plat::Log::Warning("DesktopVersionCheck :: download address refused (not https on the site's host) [{}]",
                           d.url.substr(0, 200));
        d.url.clear();
    }
    if (d.descs.size() > MaxDescItems) d.descs.resize(MaxDescItems);
    for (DescItem& item : d.descs) {
        CutUtf8(item.text, MaxTextBytes);
        CutUtf8(item.size, MaxVersionBytes);
        CutUtf8(item.color, MaxVersionBytes);
        CutUtf8(item.align, MaxVersionBytes);
    }
}

void DesktopVersionCheck::Describe(Plat::FieldList& f)
{
    f.Add("currentVersion", &DesktopVersionCheck::currentVersion);
}

}  // namespace Caelix
