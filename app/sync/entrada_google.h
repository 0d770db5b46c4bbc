#pragma once

#include "sync/acesso_google.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QNetworkAccessManager;
class QTcpSocket;

// Signing in to a Google account from the system's browser, as an installed
// app does (RFC 8252): the consent page opened with a loopback redirect on a
// port chosen by the system, PKCE (S256) and a state checked on return; the
// code then traded for the tokens. The browser is shown a short page that
// says how it went. Whatever reaches the loopback is untrusted: bounded,
// and only the first answer that carries this sign-in's state counts.
class EntradaGoogle : public QObject {
    Q_OBJECT
public:
    enum class Falha {
        Negada,     // the user did not allow it
        Estado,     // an answer that is not this sign-in's
        Token,      // Google did not give the tokens for the code
        SemConexao, // the token endpoint could not be reached
        Porta,      // no loopback port to listen on
    };
    struct Tokens {
        QString acesso, renovacao, email;
        qint64 segundos = 0;
    };

    static inline const QString ESCOPO =
        QStringLiteral("openid email https://www.googleapis.com/auth/carddav");

    explicit EntradaGoogle(ConfiguracaoGoogle config, QObject *parent = nullptr);

    // Listens, then asks for the consent page to be opened (abrir).
    void iniciar();
    // Stops waiting: the port is closed, nothing more is told.
    void cancelar();
    bool esperando() const { return m_servidor.isListening(); }
    quint16 porta() const { return m_servidor.serverPort(); }

    // The e-mail in an OpenID token's claims (not its signature: the token
    // came straight from Google's endpoint over HTTPS).
    static QString emailDoToken(const QString &idToken);

Q_SIGNALS:
    void abrir(const QUrl &consentimento);
    void entrou(const EntradaGoogle::Tokens &tokens);
    void falhou(EntradaGoogle::Falha falha, const QString &detalhe);

private:
    void atender(QTcpSocket *s);
    void pedido(QTcpSocket *s, const QByteArray &linha);
    void trocar(QTcpSocket *s, const QString &codigo);
    void responder(QTcpSocket *s, int status, const QString &titulo, const QString &texto);
    void terminar();

    ConfiguracaoGoogle m_config;
    QTcpServer m_servidor;
    QNetworkAccessManager *m_rede;
    QByteArray m_estado, m_verificador;
    QUrl m_retorno;
    bool m_trocando = false;
};
