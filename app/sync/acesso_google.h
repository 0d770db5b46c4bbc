#pragma once

#include "sync/cliente_dav.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class QNetworkAccessManager;

// Google's endpoints and this program's OAuth client: from the build, then
// the settings, then the environment (for the tests' fake Google).
struct ConfiguracaoGoogle {
    QString clientId, clientSecret;
    QUrl autorizacao, token, revogacao, carddav;

    // The build's client and Google's own endpoints, each replaced by its
    // MARVESSA_GOOGLE_* variable where one is set.
    static ConfiguracaoGoogle padrao();
    // Without a client ID there is no signing in.
    bool completa() const { return !clientId.isEmpty(); }
};

// A Google account's access: the refresh token given (it lives in the
// keychain), the access token only here in memory, renewed as it runs out.
// The token endpoint's answers are untrusted: bounded, checked, never kept
// beyond what they say.
class AcessoGoogle : public QObject, public Portador {
    Q_OBJECT
public:
    AcessoGoogle(ConfiguracaoGoogle config, QString renovacao, QObject *parent = nullptr);

    const ConfiguracaoGoogle &configuracao() const { return m_config; }
    // "Bearer ..." while the access token is good; empty otherwise.
    QByteArray cabecalho() const override;
    // The access token given by the sign-in, good for so many seconds.
    void usar(const QString &acesso, qint64 segundos);
    // A new access token; the requests that ask meanwhile wait for the same
    // answer.
    void renovar(std::function<void(Renovacao)> pronto) override;
    // Forgets the access token (a 401 said it is no longer good).
    void esquecer() override { m_acesso.clear(); }

    // A form POSTed to a Google endpoint: the answer's status and JSON (an
    // empty object for no answer or no JSON).
    static void postar(QNetworkAccessManager &rede, const QUrl &url, const QUrlQuery &form,
                       QObject *contexto, std::function<void(int, const QJsonObject &)> pronto);
    // Asks Google to revoke the token; pronto(true) when it did (or it was
    // not good already).
    static void revogar(const ConfiguracaoGoogle &config, const QString &token, QObject *contexto,
                        std::function<void(bool)> pronto);

private:
    ConfiguracaoGoogle m_config;
    QString m_renovacao;
    QString m_acesso;
    QDateTime m_validade;
    QNetworkAccessManager *m_rede;
    QList<std::function<void(Renovacao)>> m_esperando;
};
