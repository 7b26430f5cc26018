#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// Requests per client address, as a token bucket: `burst` requests at once, then `perSecond`
// a second. Addresses idle long enough to have a full bucket are forgotten when the table
// grows, so that many addresses cost a bounded amount of memory.
class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;

    // perSecond 0: no limit.
    RateLimiter(double perSecond, double burst);

    // Whether a request from address may be answered now; takes one token when it may.
    bool allow(std::string_view address);

    // Seconds until a request from address would be allowed (for Retry-After), at least 1.
    int retryAfterSeconds() const;

private:
    struct Bucket
    {
        double tokens = 0;
        Clock::time_point updated;
    };

    static constexpr std::size_t kForgetAbove = 10000;

    double m_perSecond;
    double m_burst;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};
