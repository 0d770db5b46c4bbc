/*
 * Signs in to Google from a browser. iniciar listens on a loopback port the system picks, then
 * emits abrir with a consent URL that carries a random state and a PKCE challenge. The browser's
 * redirect arrives as an HTTP request: atender buffers it and pedido checks it. trocar then posts
 * the code with its verifier and emits entrou or falhou. m_estado and m_verificador live for one
 * attempt only; terminar clears them, and an empty m_estado tells pedido that the attempt is over.
 * m_trocando covers the time while the token request is in flight.
 */
#include "sync/entrada_google.h"

#include "sync/cliente_dav.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A browser's request line and headers; anything longer is not one.
constexpr qsizetype PEDIDO_MAXIMO = 16 * 1024;
// Upper bound, in characters, on the received code and on each returned token. Anything larger
// counts as failure.
constexpr qsizetype TAMANHO_TOKEN = 8192;
// Size of the listener's queue of pending connections.
constexpr int CONEXOES_MAXIMAS = 32;

// Returns random bytes from the system generator as unpadded base64url: 24 bytes give 32
// characters, and 32 bytes give 43.
QByteArray aleatorio(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(b.begin(), b.end());
    return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString html(const QString &texto)
{
    return texto.toHtmlEscaped();
}

} // namespace

EntradaGoogle::EntradaGoogle(ConfiguracaoGoogle config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_rede(new QNetworkAccessManager(this))
{
    m_servidor.setMaxPendingConnections(CONEXOES_MAXIMAS);
    // Drains every pending connection each time, since one signal can stand for several
    // connections.
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_servidor.nextPendingConnection())
            atender(s);
    });
}

void EntradaGoogle::iniciar()
{
    // Calling cancelar first means a repeated iniciar drops the previous listener, the previous
    // secrets and the previous network manager.
    cancelar();
    // Loopback only, on a port the system chooses: nothing else on the
    // network can answer in the browser's place.
    if (!m_servidor.listen(QHostAddress::LocalHost, 0)) {
        // Deferred to the event loop, so falhou arrives after iniciar returns, like every other
        // outcome. The error text is captured now.
        QTimer::singleShot(
            0, this, [this, e = m_servidor.errorString()] { Q_EMIT falhou(Falha::Porta, e); });
        return;
    }
    m_estado = aleatorio(24);
    m_verificador = aleatorio(32); // 43 characters, as RFC 7636 asks at least
    m_retorno = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_servidor.serverPort()));
    // The challenge is the SHA-256 of the verifier, as unpadded base64url. Only the verifier
    // itself, sent in trocar, goes with the code.
    const QByteArray desafio =
        QCryptographicHash::hash(m_verificador, QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("client_id"), m_config.clientId);
    q.addQueryItem(QStringLiteral("redirect_uri"), m_retorno.toString());
    q.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    q.addQueryItem(QStringLiteral("scope"), ESCOPO);
    q.addQueryItem(QStringLiteral("state"), QString::fromLatin1(m_estado));
    q.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(desafio));
    q.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // A refresh token every time, so that the sync goes on after an hour.
    q.addQueryItem(QStringLiteral("access_type"), QStringLiteral("offline"));
    q.addQueryItem(QStringLiteral("prompt"), QStringLiteral("consent"));
    QUrl url = m_config.autorizacao;
    url.setQuery(q);
    Q_EMIT abrir(url);
}

void EntradaGoogle::cancelar()
{
    // The manager is replaced rather than reused. It is also the context object given to
    // AcessoGoogle::postar, so a pending exchange stays tied to the manager being discarded.
    terminar();
    m_rede->deleteLater();
    m_rede = new QNetworkAccessManager(this);
    m_trocando = false;
}

void EntradaGoogle::terminar()
{
    m_servidor.close();
    m_estado.clear();
    m_verificador.clear();
}

void EntradaGoogle::atender(QTcpSocket *s)
{
    // Parenting ties each socket to this object. disconnected deletes the socket, and the abort
    // timer uses the socket as its context, so it goes with it.
    s->setParent(this);
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    // A connection that says nothing is not kept waiting for ever.
    QTimer::singleShot(ClienteDav::SEM_PROGRESSO_MS, s, [s] { s->abort(); });
    connect(s, &QTcpSocket::readyRead, s, [this, s] {
        // Once a request head has been handled, further bytes on the same connection are ignored.
        if (s->property("lido").toBool())
            return;
        // Reads at most PEDIDO_MAXIMO bytes per event and keeps the total in a dynamic property. A
        // head that reaches the limit is aborted, for example 16384 bytes with no blank line.
        QByteArray b = s->property("buffer").toByteArray() + s->read(PEDIDO_MAXIMO);
        if (b.size() >= PEDIDO_MAXIMO) {
            s->abort();
            return;
        }
        s->setProperty("buffer", b);
        // Waits for the end of the headers in either CRLF or bare LF form, then passes on only the
        // request line.
        if (!b.contains("\r\n\r\n") && !b.contains("\n\n"))
            return;
        s->setProperty("lido", true);
        pedido(s, b.left(b.indexOf('\n')).trimmed());
    });
}

void EntradaGoogle::pedido(QTcpSocket *s, const QByteArray &linha)
{
    // Expects exactly method, target and version. value(1) gives an empty array when parts are
    // missing, so the path check below rejects such a line.
    const QList<QByteArray> partes = linha.split(' ');
    const QUrl alvo = QUrl::fromEncoded(partes.value(1));
    if (partes.size() != 3 || partes[0] != "GET" || alvo.path() != QLatin1String("/")) {
        // The browser's own asks (a favicon): not this.
        responder(s, 404, QStringLiteral("Não encontrado"), {});
        return;
    }
    const QUrlQuery q(alvo);
    const QString estado = q.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // After the attempt has ended, or while the code is being exchanged, any later redirect gets
    // 409 and changes nothing.
    if (m_estado.isEmpty() || m_trocando) {
        responder(s, 409, QStringLiteral("Entrada já terminada"),
                  QStringLiteral("Esta entrada com o Google já terminou."));
        return;
    }
    // A mismatch or an empty state ends the whole attempt, so the same state cannot be tried
    // again.
    if (estado.toLatin1() != m_estado || estado.isEmpty()) {
        // Not the answer to this sign-in: a forged or stale one ends it.
        responder(s, 400, QStringLiteral("A entrada não terminou"),
                  QStringLiteral("A resposta não veio desta entrada e foi recusada."));
        terminar();
        Q_EMIT falhou(Falha::Estado, {});
        return;
    }
    const QString erro = q.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    const QString codigo = q.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    // A provider error, a missing code or an oversized code all end the attempt. The error text is
    // cut to 100 characters before it reaches the page or the signal.
    if (!erro.isEmpty() || codigo.isEmpty() || codigo.size() > TAMANHO_TOKEN) {
        responder(s, 200, QStringLiteral("A entrada não terminou"),
                  erro == QLatin1String("access_denied")
                      ? QStringLiteral("O acesso aos contatos não foi permitido.")
                      : QStringLiteral("O Google respondeu: %1").arg(erro.left(100)));
        terminar();
        Q_EMIT falhou(Falha::Negada, erro.left(100));
        return;
    }
    trocar(s, codigo);
}

void EntradaGoogle::trocar(QTcpSocket *s, const QString &codigo)
{
    // Set before the request so that a second redirect arriving meanwhile gets 409 from pedido.
    m_trocando = true;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), codigo);
    form.addQueryItem(QStringLiteral("redirect_uri"), m_retorno.toString());
    form.addQueryItem(QStringLiteral("client_id"), m_config.clientId);
    // The secret is sent only when one is configured.
    if (!m_config.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), m_config.clientSecret);
    form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(m_verificador));
    // Guarded, because the browser may drop the connection before Google answers, and disconnected
    // deletes the socket.
    const QPointer<QTcpSocket> socket(s);
    AcessoGoogle::postar(
        *m_rede, m_config.token, form, m_rede, [this, socket](int status, const QJsonObject &json) {
            // Whatever the result, the port is closed and the secrets are cleared before anything
            // is reported.
            m_trocando = false;
            terminar();
            Tokens t;
            t.acesso = json.value(QLatin1String("access_token")).toString();
            t.renovacao = json.value(QLatin1String("refresh_token")).toString();
            // expires_in defaults to 3600 seconds when it is absent.
            t.segundos = json.value(QLatin1String("expires_in")).toInteger(3600);
            t.email = emailDoToken(json.value(QLatin1String("id_token")).toString());
            // Success needs status 200 and both tokens, each within TAMANHO_TOKEN. An answer
            // without a refresh_token is a failure.
            const bool ok = status == 200 && !t.acesso.isEmpty() && !t.renovacao.isEmpty() &&
                            t.acesso.size() <= TAMANHO_TOKEN && t.renovacao.size() <= TAMANHO_TOKEN;
            if (socket) {
                if (ok)
                    responder(socket, 200, QStringLiteral("Pronto!"),
                              QStringLiteral("A entrada com o Google terminou. "
                                             "Pode fechar esta página e voltar "
                                             "ao Marvessa Fonelo."));
                else
                    responder(socket, 200, QStringLiteral("A entrada não terminou"),
                              status == 0 ? QStringLiteral("Não foi possível falar com o "
                                                           "Google.")
                                          : QStringLiteral("O Google não deu acesso aos "
                                                           "contatos."));
            }
            // Status 0, meaning no answer from the endpoint, is reported as SemConexao. Any other
            // failure is reported as Token, with the server's error cut to 100 characters.
            if (ok)
                Q_EMIT entrou(t);
            else
                Q_EMIT falhou(status == 0 ? Falha::SemConexao : Falha::Token,
                              json.value(QLatin1String("error")).toString().left(100));
        });
}

void EntradaGoogle::responder(QTcpSocket *s, int status, const QString &titulo,
                              const QString &texto)
{
    // Title and text are HTML-escaped before insertion.
    QString pagina = QStringLiteral("<!DOCTYPE html><html lang=\"pt-BR\"><head><meta "
                                    "charset=\"utf-8\"><title>Marvessa Fonelo</title></head>"
                                    "<body style=\"font-family:sans-serif;margin:3em\"><h1>%1</h1>")
                         .arg(html(titulo));
    if (!texto.isEmpty())
        pagina += QStringLiteral("<p>%1</p>").arg(html(texto));
    // Every 200 page other than success also tells the user to retry. Pages with status 404, 409
    // or 400 do not.
    if (status == 200 && titulo != QLatin1String("Pronto!"))
        pagina += QStringLiteral("<p>Pode fechar esta página e tentar de novo no Marvessa "
                                 "Fonelo.</p>");
    pagina += QStringLiteral("</body></html>");
    const QByteArray corpo = pagina.toUtf8();
    // Sends a minimal HTTP/1.1 reply with a fixed reason phrase, an exact Content-Length and
    // Connection: close. disconnectFromHost closes the socket once the pending bytes are written.
    s->write("HTTP/1.1 " + QByteArray::number(status) +
             " X\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
             "Connection: close\r\nContent-Length: " +
             QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
    s->disconnectFromHost();
}

QString EntradaGoogle::emailDoToken(const QString &idToken)
{
    // Reads only the middle, claims part of a three-part token, base64url-decoded with errors
    // aborting. A wrong shape, an oversized part, a failed decode or a missing claim all yield an
    // empty string.
    const QStringList partes = idToken.split(u'.');
    if (partes.size() != 3 || partes[1].size() > TAMANHO_TOKEN)
        return {};
    const auto carga = QByteArray::fromBase64Encoding(partes[1].toLatin1(),
                                                      QByteArray::Base64UrlEncoding |
                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (!carga)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(*carga);
    const QString email = doc.object().value(QLatin1String("email")).toString();
    // An e-mail longer than 320 characters is dropped.
    return email.size() <= 320 ? email : QString();
}
