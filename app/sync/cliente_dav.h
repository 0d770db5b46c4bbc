#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// An account whose requests carry a token rather than a password, renewed
// when the server no longer takes it.
class Portador {
public:
    enum class Renovacao {
        Renovada,
        Recusada,   // the account must be signed in to again
        SemConexao, // the token's server could not be reached, or made no sense
    };
    virtual ~Portador() = default;
    // "Bearer ..." while the token is good; empty otherwise.
    virtual QByteArray cabecalho() const = 0;
    virtual void esquecer() = 0;
    // A new token; the requests that ask meanwhile wait for the same answer.
    virtual void renovar(std::function<void(Renovacao)> pronto) = 0;
};

// The WebDAV requests of a sync, on one server. Its answers are untrusted:
// a body past the limit, a redirect to another host or 30 s without
// progress end the request. The password goes only as basic authentication
// to the scheme, host and port it was given for (or to the hosts the account
// trusts), and only over HTTPS (or to this machine). A Google account's
// requests carry its access token instead, renewed once on a 401.
class ClienteDav : public QObject {
    Q_OBJECT
public:
    enum class Erro {
        Nenhum,
        SemConexao,  // refused, unreachable, cut, or no answer in time
        Certificado, // the server's certificate was refused
        Grande,      // an answer past the limit
        Desvio,      // a redirect to another host, or too many
        Inseguro,    // plain HTTP to another machine
        Entrar,      // Google refused the account's refresh token: sign in again
    };

    struct Resposta {
        Erro erro = Erro::Nenhum;
        int status = 0;
        QByteArray corpo;
        QByteArray etag;
        QUrl url;      // where the answer came from, after redirects
        QUrl endereco; // a Location the answer gave (a card stored elsewhere)
        QString detalhe;
        bool ok() const { return erro == Erro::Nenhum && status >= 200 && status < 300; }
    };
    using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

    static constexpr qint64 CORPO_MAXIMO = qint64(128) << 20;
    static constexpr int SEM_PROGRESSO_MS = 30'000;

    ClienteDav(QUrl origem, QString usuario, QString senha, QObject *parent = nullptr);

    // Whether a request may go to the URL: HTTPS, or HTTP to a loopback address.
    static bool seguro(const QUrl &url);
    // Other hosts the account's own servers live on: redirects may lead
    // there, and the password goes there too.
    void setConfiaveis(std::function<bool(const QUrl &)> confiavel)
    {
        m_confiavel = std::move(confiavel);
    }
    // Requests authorized by a token (a Google account's).
    void setAcesso(std::shared_ptr<Portador> acesso) { m_acesso = std::move(acesso); }

    void pedir(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo,
               const Cabecalhos &cabecalhos, std::function<void(Resposta)> pronto);

    // Requests sent since the start, redirects included.
    int pedidos() const { return m_pedidos; }
    // Ends every request under way; their callbacks are not called.
    void cancelar();

private:
    void enviar(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo,
                const Cabecalhos &cabecalhos, int desvios, int renovado,
                std::function<void(Resposta)> pronto);
    bool mesmoHost(const QUrl &url) const;
    // The same scheme, host and port as the address given.
    bool mesmaOrigem(const QUrl &url) const;
    bool confiavel(const QUrl &url) const
    {
        return mesmaOrigem(url) || (m_confiavel && m_confiavel(url));
    }

    QNetworkAccessManager *m_rede;
    QUrl m_origem;
    QByteArray m_autorizacao;
    std::function<bool(const QUrl &)> m_confiavel;
    std::shared_ptr<Portador> m_acesso;
    int m_pedidos = 0;
    quint64 m_geracao = 0;
};
