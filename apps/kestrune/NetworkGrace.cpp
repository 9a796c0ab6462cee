/*
 * Spends real time between frames waiting on the network, from a budget refilled when more
 * transfers are pending than before.
 */
#include "apps/kestrune/NetworkGrace.h"

#include "platform/http/HttpClient.h"

void NetworkGrace::AfterFrame() {
    using std::chrono::steady_clock;
    if (m_http.Pending() > m_pendingBefore) m_left = kGrace;  // a new request has its own grace
    while (m_http.Pending() > 0 && m_left > steady_clock::duration::zero()) {
        const steady_clock::time_point start = steady_clock::now();
        m_http.WaitForActivity(std::chrono::ceil<std::chrono::milliseconds>(m_left));
        // Charges measured time, so several waits share one grace.
        m_left -= steady_clock::now() - start;
    }
    m_pendingBefore = m_http.Pending();
}
