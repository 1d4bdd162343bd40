#include "mail/curl_library.h"

#include <QByteArray>

#include <curl/curl.h>

#include <mutex>

namespace rekol {

bool CurlReady()
{
    static std::once_flag started;
    static bool ready = false;
    std::call_once(started, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

bool CurlSpeaks(const char* protocol)
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    for (const char* const* p = info->protocols; p && *p; ++p) {
        if (qstricmp(*p, protocol) == 0)
            return true;
    }
    return false;
}

long CurlUseSsl(ServerSecurity security)
{
    switch (security) {
    case ServerSecurity::OptionalStartTls:
        return CURLUSESSL_TRY;
    case ServerSecurity::None:
        return CURLUSESSL_NONE;
    case ServerSecurity::ImplicitTls:
    case ServerSecurity::RequiredStartTls:
        break;
    }
    return CURLUSESSL_ALL;
}

} // namespace rekol
