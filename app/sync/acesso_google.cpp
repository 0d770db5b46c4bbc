/*
 * Handles the Google token side of a sync. The client ID, secret and endpoints come from build
 * macros or defaults, each overridden by its environment variable. The access token lives only in
 * memory with an expiry, and it is renewed at the token endpoint with the refresh token given at
 * construction. Concurrent renewals are merged: the first caller sends one POST, and every caller
 * queued meanwhile receives that same outcome. postar is the form-POST path shared by renewal and
 * revocation. It refuses URLs that ClienteDav::seguro rejects, stops redirects, caps the answer
 * and returns the status with the JSON object.
 */
#include "sync/acesso_google.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// A token endpoint's answer is a few hundred bytes.
constexpr qint64 RESPOSTA_MAXIMA = 64 * 1024;
// An access token longer than this is not used. With status 200 the renewal then ends as
// SemConexao.
constexpr qsizetype TOKEN_MAXIMO = 8192;
// Renewed this long before it runs out, so that no request goes with a token
// about to expire.
constexpr qint64 MARGEM_S = 60;

// An unset or empty variable falls back to the default text, which is parsed as an already encoded
// URL.
QUrl doAmbiente(const char *nome, const char *padrao)
{
    const QByteArray v = qgetenv(nome);
    return QUrl::fromEncoded(v.isEmpty() ? QByteArray(padrao) : v);
}

// The build's own client, where it was given one.
#ifndef MARVESSA_GOOGLE_CLIENT_ID
#define MARVESSA_GOOGLE_CLIENT_ID ""
#endif
#ifndef MARVESSA_GOOGLE_CLIENT_SECRET
#define MARVESSA_GOOGLE_CLIENT_SECRET ""
#endif

} // namespace

ConfiguracaoGoogle ConfiguracaoGoogle::padrao()
{
    ConfiguracaoGoogle c;
    // When the environment variable is set, it takes precedence over the build's macro. With
    // neither, the ID is empty and completa() is false.
    c.clientId = qEnvironmentVariableIsSet("MARVESSA_GOOGLE_CLIENT_ID")
                     ? qEnvironmentVariable("MARVESSA_GOOGLE_CLIENT_ID")
                     : QString::fromUtf8(MARVESSA_GOOGLE_CLIENT_ID);
    c.clientSecret = qEnvironmentVariableIsSet("MARVESSA_GOOGLE_CLIENT_SECRET")
                         ? qEnvironmentVariable("MARVESSA_GOOGLE_CLIENT_SECRET")
                         : QString::fromUtf8(MARVESSA_GOOGLE_CLIENT_SECRET);
    c.autorizacao =
        doAmbiente("MARVESSA_GOOGLE_AUTH_URL", "https://accounts.google.com/o/oauth2/v2/auth");
    c.token = doAmbiente("MARVESSA_GOOGLE_TOKEN_URL", "https://oauth2.googleapis.com/token");
    c.revogacao = doAmbiente("MARVESSA_GOOGLE_REVOKE_URL", "https://oauth2.googleapis.com/revoke");
    c.carddav =
        doAmbiente("MARVESSA_GOOGLE_CARDDAV_URL", "https://www.googleapis.com/.well-known/carddav");
    return c;
}

// m_rede is a child of this object, so it is destroyed with it. renovacao is the refresh token
// that every renewal sends.
AcessoGoogle::AcessoGoogle(ConfiguracaoGoogle config, QString renovacao, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_renovacao(std::move(renovacao)),
      m_rede(new QNetworkAccessManager(this))
{
}

// The result is empty when there is no token or when the clock has reached the expiry set by usar.
// That empty result is what makes ClienteDav renew before sending.
QByteArray AcessoGoogle::cabecalho() const
{
    if (m_acesso.isEmpty() || QDateTime::currentDateTimeUtc() >= m_validade)
        return {};
    return "Bearer " + m_acesso.toUtf8();
}

void AcessoGoogle::usar(const QString &acesso, qint64 segundos)
{
    m_acesso = acesso;
    // The expiry is set MARGEM_S earlier than the server says. For example, 3600 s gives 3540 s.
    // Anything at or below 60 s gives an expiry of now, so cabecalho is empty at once and the next
    // request renews.
    m_validade = QDateTime::currentDateTimeUtc().addSecs(qMax<qint64>(0, segundos - MARGEM_S));
}

void AcessoGoogle::renovar(std::function<void(Renovacao)> pronto)
{
    m_esperando.append(std::move(pronto));
    // More than one waiting caller means a POST is already in flight. The new callback just waits
    // for its answer.
    if (m_esperando.size() > 1)
        return;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), m_renovacao);
    form.addQueryItem(QStringLiteral("client_id"), m_config.clientId);
    if (!m_config.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), m_config.clientSecret);
    postar(*m_rede, m_config.token, form, this, [this](int status, const QJsonObject &json) {
        // SemConexao stays the outcome for no answer, a rejected URL (status 0), server errors,
        // non-JSON bodies, and a missing or oversized token.
        Renovacao r = Renovacao::SemConexao;
        const QString acesso = json.value(QLatin1String("access_token")).toString();
        if (status == 200 && !acesso.isEmpty() && acesso.size() <= TOKEN_MAXIMO) {
            // A missing or non-integer expires_in counts as 3600 seconds.
            usar(acesso, json.value(QLatin1String("expires_in")).toInteger(3600));
            r = Renovacao::Renovada;
        } else if (status == 400 || status == 401) {
            // invalid_grant: revoked, expired, or the client changed.
            m_acesso.clear();
            // The token is cleared so that cabecalho turns empty and nothing goes out with a token
            // the server now refuses.
            r = Renovacao::Recusada;
        }
        // The queue is emptied before any callback runs. A callback that calls renovar again
        // therefore starts a new POST instead of joining a list that is being walked.
        const auto esperando = std::exchange(m_esperando, {});
        for (const auto &f : esperando)
            f(r);
    });
}

void AcessoGoogle::postar(QNetworkAccessManager &rede, const QUrl &url, const QUrlQuery &form,
                          QObject *contexto, std::function<void(int, const QJsonObject &)> pronto)
{
    // The tokens go over HTTPS only (or to this machine, for the tests).
    if (!ClienteDav::seguro(url)) {
        // The refusal is queued, so pronto always runs after postar returns, just as it would for
        // a network answer.
        QMetaObject::invokeMethod(
            contexto, [pronto] { pronto(0, {}); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest pedido(url);
    // The request is aborted after 30 s with no bytes moving.
    pedido.setTransferTimeout(ClienteDav::SEM_PROGRESSO_MS);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader,
                     QByteArray("application/x-www-form-urlencoded"));
    // A 3xx comes back as its own status and is not followed, so the form carrying the token is
    // never re-sent elsewhere.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply =
        rede.post(pedido, form.query(QUrl::FullyEncoded).toUtf8().replace('+', "%2B"));
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 recebidos, qint64 total) {
                         // The reply is aborted once the received bytes or the announced size pass
                         // 64 KiB.
                         if (recebidos > RESPOSTA_MAXIMA || total > RESPOSTA_MAXIMA)
                             reply->abort();
                     });
    // With contexto as the receiver, pronto does not run if contexto is destroyed before the reply
    // finishes.
    QObject::connect(reply, &QNetworkReply::finished, contexto, [reply, pronto] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray corpo = reply->read(RESPOSTA_MAXIMA);
        const QJsonDocument doc = QJsonDocument::fromJson(corpo);
        // Anything that is not a JSON object, including a truncated or empty body, reaches pronto
        // as an empty object.
        pronto(status, doc.isObject() ? doc.object() : QJsonObject());
    });
}

void AcessoGoogle::revogar(const ConfiguracaoGoogle &config, const QString &token,
                           QObject *contexto, std::function<void(bool)> pronto)
{
    // This network manager is a child of contexto, is used as the context of its own callback, and
    // is deleted once the answer has been handled.
    auto *rede = new QNetworkAccessManager(contexto);
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("token"), token);
    postar(*rede, config.revogacao, form, rede, [rede, pronto](int status, const QJsonObject &j) {
        rede->deleteLater();
        // 400 invalid_token: not good already.
        pronto(status == 200 || (status == 400 && j.value(QLatin1String("error")).toString() ==
                                                      QLatin1String("invalid_token")));
    });
}
