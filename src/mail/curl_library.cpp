/*
 * Helpers shared by the mail code for starting libcurl, asking what it supports and putting its
 * failures into the program's words.
 */
#include "mail/curl_library.h"

#include "res/string_table.h"

#include <QByteArray>

#include <curl/curl.h>

#include <mutex>

namespace rekol {

bool CurlReady()
{
    static std::once_flag started;
    static bool ready = false;
    // call_once runs the initialisation a single time even under concurrent calls; a failed start
    // is remembered and not retried.
    std::call_once(started, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

bool CurlSpeaks(const char* protocol)
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // The list ends with a null pointer; names are compared without regard to case.
    for (const char* const* p = info->protocols; p && *p; ++p) {
        if (qstricmp(*p, protocol) == 0)
            return true;
    }
    return false;
}

QString CurlFailureWords(int result, const char* errorText)
{
    const auto code = static_cast<CURLcode>(result);
    if (code == CURLE_USE_SSL_FAILED)
        return LoadResString(IDS_NO_STARTTLS);
    if (code == CURLE_OPERATION_TIMEDOUT)
        return LoadResString(IDS_SERVER_TIMED_OUT);
    if (code == CURLE_OUT_OF_MEMORY)
        return LoadResString(IDS_OUT_OF_MEMORY);
    // For other codes: libcurl's own text when errorText holds any, else its generic text for the
    // code.
    const QString words =
        errorText && errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
    return FormatMessage(LoadResString(IDS_CONNECTION_FAILED), words);
}

QString ServerReplied(const QString& words)
{
    return FormatMessage(LoadResString(IDS_SERVER_REPLIED), words);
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
    // ImplicitTls, RequiredStartTls and any value outside the enumeration all get CURLUSESSL_ALL.
    return CURLUSESSL_ALL;
}

} // namespace rekol
