/*
 * Exports the network module's function table through one C function, whose unmangled name lets
 * the loader find it; the table is static, so the pointer stays valid while the module is loaded.
 */
#include "rates/RateFetch.h"
#include "rates/RateNetModule.h"

namespace {

void* start(const QUrl& url, qint64 maxSize, int timeLimitMs, Trelk::RateFetchCallback callback,
            void* context)
{
    return new Trelk::RateFetch(url, maxSize, timeLimitMs, callback, context);
}

void cancel(void* fetch)
{
    static_cast<Trelk::RateFetch*>(fetch)->cancel();
}

const Trelk::RateNetModule module{
    .start = start,
    .cancel = cancel,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const Trelk::RateNetModule*
trelk_rates_net_module()
{
    return &module;
}
