/*
 * Sends each WebDAV request through one network manager with automatic redirects turned off. It
 * then follows redirects, token renewals and 401 retries itself by calling enviar again with
 * counters. Each request first passes seguro. For a token account with no good token, it waits for
 * a renewal. The answer is capped in size, sorted into an Erro and, on a 401 or a 3xx, may loop
 * back. A generation counter lets cancelar drop answers and renewals already under way, so their
 * callbacks never run.
 */
#include "sync/cliente_dav.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

namespace {
// desvios starts at 0 and a 3xx is refused once desvios reaches this value, so at most five
// redirects are followed.
constexpr int DESVIOS_MAXIMOS = 5;
// A token renewed this many times for one request and still refused: the
// account must sign in again.
constexpr int RENOVACOES_MAXIMAS = 3;
} // namespace

// The Basic header is built once from "usuario:senha" in Base64. For example, "ana" and "x" give
// "Basic YW5hOng=".
ClienteDav::ClienteDav(QUrl origem, QString usuario, QString senha, QObject *parent)
    : QObject(parent), m_rede(new QNetworkAccessManager(this)), m_origem(std::move(origem))
{
    // No login, no credentials sent at all.
    if (!usuario.isEmpty())
        m_autorizacao = "Basic " + (usuario + u':' + senha).toUtf8().toBase64();
    // Redirects are not followed by Qt, so no Authorization header is carried to a new host
    // without the checks in enviar.
    m_rede->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_rede->setCookieJar(nullptr);
}

bool ClienteDav::seguro(const QUrl &url)
{
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return !url.host().isEmpty();
    if (esquema != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

// Scheme and port are ignored here, so this check alone only bounds redirects. It does not decide
// where credentials go.
bool ClienteDav::mesmoHost(const QUrl &url) const
{
    return url.host().compare(m_origem.host(), Qt::CaseInsensitive) == 0;
}

bool ClienteDav::mesmaOrigem(const QUrl &url) const
{
    const auto porta = [](const QUrl &u) {
        return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80);
    };
    return mesmoHost(url) && url.scheme().compare(m_origem.scheme(), Qt::CaseInsensitive) == 0 &&
           porta(url) == porta(m_origem);
}

void ClienteDav::cancelar()
{
    // The generation is raised before aborting, so the finished handlers that the aborts trigger,
    // and any renewal callback still pending, see a stale value and return.
    ++m_geracao;
    const auto replies = m_rede->findChildren<QNetworkReply *>();
    for (QNetworkReply *r : replies)
        r->abort();
}

void ClienteDav::pedir(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo,
                       const Cabecalhos &cabecalhos, std::function<void(Resposta)> pronto)
{
    enviar(metodo, url, corpo, cabecalhos, 0, 0, std::move(pronto));
}

void ClienteDav::enviar(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo,
                        const Cabecalhos &cabecalhos, int desvios, int renovado,
                        std::function<void(Resposta)> pronto)
{
    // This refusal calls pronto synchronously, before pedir returns.
    if (!seguro(url)) {
        Resposta r;
        r.erro = Erro::Inseguro;
        r.url = url;
        pronto(r);
        return;
    }
    if (m_acesso && m_acesso->cabecalho().isEmpty()) {
        // No good access token: a new one first, once for the request.
        const quint64 geracao = m_geracao;
        m_acesso->renovar([=, this, guarda = QPointer<ClienteDav>(this),
                           pronto = std::move(pronto)](Portador::Renovacao renovacao) mutable {
            if (!guarda || geracao != m_geracao)
                return;
            if (renovacao == Portador::Renovacao::Renovada && renovado < RENOVACOES_MAXIMAS) {
                enviar(metodo, url, corpo, cabecalhos, desvios, renovado + 1, std::move(pronto));
                return;
            }
            Resposta r;
            r.url = url;
            // Recusada, and a renewal that succeeded after the limit was reached, both end as
            // Entrar.
            r.erro = renovacao == Portador::Renovacao::SemConexao ? Erro::SemConexao : Erro::Entrar;
            pronto(r);
        });
        return;
    }
    QNetworkRequest pedido(url);
    pedido.setTransferTimeout(SEM_PROGRESSO_MS);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    pedido.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The password goes to the very server it was given for: another port
    // of the same host may be another program.
    const QByteArray portador = m_acesso ? m_acesso->cabecalho() : QByteArray();
    // A token account never sends Basic credentials. Either header goes only to the origin's
    // scheme, host and port, or to a URL that m_confiavel accepts. Any other URL gets no
    // Authorization header.
    if (m_acesso && confiavel(url))
        pedido.setRawHeader("Authorization", portador);
    else if (!m_autorizacao.isEmpty() && confiavel(url))
        pedido.setRawHeader("Authorization", m_autorizacao);
    for (const auto &[nome, valor] : cabecalhos)
        pedido.setRawHeader(nome, valor);
    // An empty PUT still declares a length of 0.
    if (!corpo.isEmpty() || metodo == "PUT")
        pedido.setHeader(QNetworkRequest::ContentLengthHeader, corpo.size());
    // Every send is counted, including redirects and retries after a 401.
    ++m_pedidos;
    QNetworkReply *reply = m_rede->sendCustomRequest(pedido, metodo, corpo);
    // This flag is shared by the progress and finished handlers. It tells an abort for size apart
    // from other failures.
    auto grande = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, grande](qint64 recebidos, qint64 total) {
                if (recebidos > CORPO_MAXIMO || total > CORPO_MAXIMO) {
                    *grande = true;
                    reply->abort();
                }
            });
    const quint64 geracao = m_geracao;
    connect(reply, &QNetworkReply::finished, this, [=, this, pronto = std::move(pronto)]() mutable {
        reply->deleteLater();
        if (geracao != m_geracao)
            return;
        Resposta r;
        r.url = url;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.etag = reply->rawHeader("ETag");
        if (const QByteArray local = reply->rawHeader("Location"); !local.isEmpty())
            r.endereco = url.resolved(QUrl::fromEncoded(local));
        const auto e = reply->error();
        // Size is checked first, because the abort it caused also shows up as a network error.
        if (*grande) {
            r.erro = Erro::Grande;
        } else if (e == QNetworkReply::SslHandshakeFailedError) {
            r.erro = Erro::Certificado;
            r.detalhe = reply->errorString();
        } else if (r.status == 0 || (e > QNetworkReply::NoError && e < 200) ||
                   e == QNetworkReply::ProtocolFailure) {
            // Refused, cut halfway, or no progress in time: what came
            // is not the whole answer.
            r.erro = Erro::SemConexao;
            r.detalhe = reply->errorString();
        } else {
            r.corpo = reply->readAll();
            // readAll is checked against the limit again, because the progress handler may not
            // have seen the whole body.
            if (r.corpo.size() > CORPO_MAXIMO) {
                r.erro = Erro::Grande;
                r.corpo.clear();
            }
        }
        if (r.erro == Erro::Nenhum && r.status == 401 && m_acesso) {
            // The access token is no longer good: renewed and sent again; a
            // token refused again and again means the account must sign in
            // again.
            if (renovado < RENOVACOES_MAXIMAS) {
                // Another request may have renewed it meanwhile.
                if (m_acesso->cabecalho() == portador)
                    m_acesso->esquecer();
                // renovado is not raised here. The re-send finds no good token and renews through
                // the branch above, which counts it.
                enviar(metodo, url, corpo, cabecalhos, desvios, renovado, std::move(pronto));
                return;
            }
            r.erro = Erro::Entrar;
        }
        // 304 is excluded because it is a cached-content answer and carries no redirect.
        if (r.erro == Erro::Nenhum && r.status >= 300 && r.status < 400 && r.status != 304) {
            const QUrl destino = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            // Only within the same host, and never from HTTPS down to
            // HTTP.
            const bool rebaixa = url.scheme().toLower() == QLatin1String("https") &&
                                 destino.scheme().toLower() != QLatin1String("https");
            // A redirect is refused at the hop limit, for an invalid target, for a host that is
            // neither the same nor trusted, or for a drop from HTTPS to another scheme. In each
            // case r.url reports the refused target.
            if (desvios >= DESVIOS_MAXIMOS || !destino.isValid() ||
                (!mesmoHost(destino) && !(m_confiavel && m_confiavel(destino))) || rebaixa) {
                r.erro = Erro::Desvio;
                r.url = destino;
                pronto(r);
                return;
            }
            enviar(metodo, destino, corpo, cabecalhos, desvios + 1, renovado, std::move(pronto));
            return;
        }
        pronto(r);
    });
}
