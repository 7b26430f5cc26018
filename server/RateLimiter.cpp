/*
 * Keeps a token bucket per address in a map guarded by one mutex. No timer refills them: each call
 * to allow first credits the time since the last one, then tries to take a token.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

// With a burst below 1 a bucket could never hold a whole token, and every limited request would be
// refused.
RateLimiter::RateLimiter(double perSecond, double burst)
    : m_perSecond(perSecond),
      m_burst(std::max(1.0, burst))
{}

bool RateLimiter::allow(std::string_view address)
{
    if (m_perSecond <= 0)
        return true;
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(m_mutex);
    if (m_buckets.size() > kForgetAbove) {
        const auto refill = std::chrono::duration<double>(m_burst / m_perSecond);
        // Dropping such a bucket changes nothing for its address, since a new one starts full:
        // with burst 20 and 5 a second, that takes 4 seconds.
        std::erase_if(m_buckets, [&](const auto &entry) { return now - entry.second.updated > refill; });
    }
    auto [it, inserted] = m_buckets.try_emplace(std::string(address), Bucket{m_burst, now});
    Bucket &bucket = it->second;
    if (!inserted) {
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(m_burst, bucket.tokens + elapsed * m_perSecond);
        bucket.updated = now;
    }
    if (bucket.tokens < 1)
        return false;
    bucket.tokens -= 1;
    return true;
}

int RateLimiter::retryAfterSeconds() const
{
    // The time one whole token takes, rounded up: 0.4 a second gives 2.5, so 3. The floor on the
    // rate avoids dividing by zero.
    return std::max(1, static_cast<int>(std::ceil(1.0 / std::max(m_perSecond, 1e-3))));
}
