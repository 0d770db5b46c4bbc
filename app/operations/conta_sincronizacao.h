#pragma once

#include "operations/cofre_senhas.h"
#include "operations/controle_sincronizacao.h"
#include "sync/entrada_google.h"
#include "sync/provedor.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class ModeloPrincipal;
class QSettings;

// The address book the phone book is connected to: its kind (a Google
// account, iCloud, or a CardDAV server's address) and user in the settings
// store, its password (or Google's refresh token) in the system's keychain
// (or, where none answers, in memory for this run only), and the syncs that
// follow. A sync for "Conectar" that fails leaves the program as it was, not
// connected.
class ContaSincronizacao : public QObject {
    Q_OBJECT
public:
    static inline const QString SECAO = QStringLiteral("Sincronização");
    using Tipo = Provedor::Tipo;

    // cofre: the system's keychain when none is given.
    ContaSincronizacao(const QString &caminhoContatos,
                       std::function<std::unique_ptr<QSettings>()> configuracoes,
                       QObject *parent = nullptr, std::unique_ptr<CofreSenhas> cofre = {});

    ControleSincronizacao &controle() { return m_controle; }
    // Syncs a moment after the model writes the file, and has it read the
    // file again when a sync changed contacts.
    void acompanhar(ModeloPrincipal &modelo);

    // After start-up: an address in the settings store connects, with the
    // keychain's password.
    void iniciar();
    // Start-up has decided: the settings read, the keychain answered.
    bool iniciada() const { return m_iniciada; }
    // The address as typed: "https://" is assumed when it names no scheme.
    void conectar(const QString &endereco, const QString &usuario, const QString &senha);
    // An Apple ID and an app-specific password: no address to type.
    void conectarICloud(const QString &appleId, const QString &senha);
    // Signs in to Google in the system's browser (abrir asks for it), then
    // connects; cancelarEntrada() stops waiting for the browser.
    void entrarGoogle();
    void cancelarEntrada();
    bool entrando() const { return m_entrada && m_entrada->esperando(); }
    // This build (or its settings, or its environment) has a Google client.
    bool googleDisponivel() const { return configuracaoGoogle().completa(); }
    ConfiguracaoGoogle configuracaoGoogle() const;
    // Where iCloud's contacts start.
    static QUrl enderecoICloud();
    // Stops syncing and forgets the address, the password and the sync's
    // state; the contacts stay as they are on both sides.
    void desconectar();
    void sincronizarAgora() { m_controle.pedir(ControleSincronizacao::Motivo::Pedido); }

    bool conectado() const { return m_conectado; }
    bool conectando() const { return m_conectando; }
    // Connected by the settings store, but the password must be typed again.
    bool faltaSenha() const { return m_faltaSenha; }
    bool senhaSoNaMemoria() const { return m_soNaMemoria; }
    QString endereco() const { return m_endereco; }
    QString usuario() const { return m_usuario; }
    Provedor::Tipo tipo() const { return m_tipo; }
    QString livro() const { return m_livro; }
    // The last sync's time and what it came to; empty before the first.
    QString ultima() const { return m_ultima; }

    static QUrl url(const QString &endereco);
    // The address as typed, without a user or password written into it, and
    // those apart.
    struct Partes {
        QString endereco, usuario, senha;
    };
    static Partes separar(const QString &endereco);

Q_SIGNALS:
    void aviso(const QString &texto);
    // The Google sign-in's consent page, for the system's browser.
    void abrir(const QUrl &consentimento);
    // What the dialog shows has changed.
    void mudou();

private:
    QString chave() const { return m_usuario + QLatin1Char('@') + m_endereco; }
    void usar(const QString &senha);
    // What the sync is given for the account as it is now.
    Sincronizador::Conta contaSync() const;
    void comecar();
    void terminou(const ResultadoSincronizacao &r);
    void esquecerEstado();

    QString m_caminho;
    std::function<std::unique_ptr<QSettings>()> m_configuracoes;
    std::unique_ptr<CofreSenhas> m_cofre;
    ControleSincronizacao m_controle;
    QString m_endereco, m_usuario, m_senha;
    Provedor::Tipo m_tipo = Provedor::Tipo::CardDav;
    std::shared_ptr<AcessoGoogle> m_acesso;
    EntradaGoogle *m_entrada = nullptr;
    QString m_livro, m_ultima;
    bool m_conectado = false;
    bool m_conectando = false;
    bool m_faltaSenha = false;
    bool m_iniciada = false;
    bool m_soNaMemoria = false;
    bool m_esquecerAoTerminar = false;
};
