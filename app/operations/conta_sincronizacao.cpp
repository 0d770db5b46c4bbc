/*
 * Keeps one sync account. Its kind, user and address are read from the settings group, and its
 * password or Google refresh token from the keychain. The account is handed to the
 * ControleSincronizacao it owns, whose signals it relays. Connecting by address, by Apple ID or by
 * Google sign-in fills the same fields and goes through comecar, which only marks the account as
 * connecting; terminou sets it connected and writes the settings and keychain once the first sync
 * ends well. Start-up goes through iniciar, which connects directly with usar. Each connecting
 * entry point returns early while either flag is set, and desconectar clears everything, the sync
 * state file included.
 */
#include "operations/conta_sincronizacao.h"

#include "model/modelo_principal.h"
#include "operations/mensagens.h"
#include "sync/estado_sincronizacao.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>

namespace {

// Keys inside the SECAO group of the settings store.
const QString ENDERECO = QStringLiteral("Endereço");
const QString USUARIO = QStringLiteral("Usuário");
const QString TIPO = QStringLiteral("Tipo");
// A client of one's own, for whoever builds the program without one.
const QString GOOGLE = QStringLiteral("Google");
// The settings store is read as untrusted: nothing longer than this is an
// address or a user name.
constexpr qsizetype TAMANHO_MAXIMO = 2048;

} // namespace

ContaSincronizacao::ContaSincronizacao(const QString &caminhoContatos,
                                       std::function<std::unique_ptr<QSettings>()> configuracoes,
                                       QObject *parent, std::unique_ptr<CofreSenhas> cofre)
    : QObject(parent), m_caminho(caminhoContatos), m_configuracoes(std::move(configuracoes)),
      m_cofre(cofre ? std::move(cofre) : std::make_unique<CofreSenhas>()),
      m_controle(caminhoContatos)
{
    // Nothing more is told of a sync that ends after a disconnection.
    connect(&m_controle, &ControleSincronizacao::aviso, this, [this](const QString &texto) {
        if (m_conectado || m_conectando)
            Q_EMIT aviso(texto);
    });
    // Results go through terminou, which decides whether a first connection is kept. Progress only
    // asks the dialog to redraw.
    connect(&m_controle, &ControleSincronizacao::terminou, this, &ContaSincronizacao::terminou);
    connect(&m_controle, &ControleSincronizacao::andou, this, &ContaSincronizacao::mudou);
}

void ContaSincronizacao::acompanhar(ModeloPrincipal &modelo)
{
    // Each save asks with Motivo::Escrita, which the controller folds with the saves that follow
    // into one sync.
    connect(&modelo, &ModeloPrincipal::gravou, this,
            [this] { m_controle.pedir(ControleSincronizacao::Motivo::Escrita); });
    connect(&modelo, &ModeloPrincipal::renomeado, &m_controle, &ControleSincronizacao::renomear);
    connect(&modelo, &ModeloPrincipal::juntados, &m_controle, &ControleSincronizacao::juntar);
    // The controller takes the model's locale, which it uses to decide which names a tab lists.
    m_controle.setLocale(modelo.locale());
    connect(&m_controle, &ControleSincronizacao::contatosMudaram, &modelo,
            &ModeloPrincipal::relerMantendoSelecao);
}

QUrl ContaSincronizacao::url(const QString &endereco)
{
    QString texto = endereco.trimmed();
    if (!texto.contains(QLatin1String("://")))
        texto.prepend(QLatin1String("https://"));
    const QUrl u(texto, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty() ||
        (u.scheme() != QLatin1String("https") && u.scheme() != QLatin1String("http")))
        return {};
    return u;
}

ConfiguracaoGoogle ContaSincronizacao::configuracaoGoogle() const
{
    ConfiguracaoGoogle c = ConfiguracaoGoogle::padrao();
    const auto s = m_configuracoes();
    s->beginGroup(GOOGLE);
    // The environment over the settings, the settings over the build.
    for (const auto &[chave, campo, ambiente] :
         {std::tuple{QStringLiteral("ClientId"), &c.clientId, "MARVESSA_GOOGLE_CLIENT_ID"},
          std::tuple{QStringLiteral("ClientSecret"), &c.clientSecret,
                     "MARVESSA_GOOGLE_CLIENT_SECRET"}}) {
        // A value is taken only when its variable is unset. A value that is not a string, is
        // blank, or is longer than TAMANHO_MAXIMO leaves what padrao() gave.
        const QVariant v = s->value(chave);
        if (!qEnvironmentVariableIsSet(ambiente) && v.typeId() == QMetaType::QString &&
            !v.toString().trimmed().isEmpty() && v.toString().size() <= TAMANHO_MAXIMO)
            *campo = v.toString().trimmed();
    }
    return c;
}

QUrl ContaSincronizacao::enderecoICloud()
{
    // An unset or empty variable gives the fixed iCloud address. A set one is read as already
    // encoded bytes.
    const QByteArray v = qgetenv("MARVESSA_ICLOUD_URL");
    return QUrl::fromEncoded(v.isEmpty() ? QByteArray("https://contacts.icloud.com/") : v);
}

void ContaSincronizacao::iniciar()
{
    // Decided once nothing is left to wait for: the keychain's answer, when
    // it is asked.
    bool perguntou = false;
    // The guard sets m_iniciada on every return. It is true at once for each early exit, and false
    // while a keychain read is pending, whose callback sets it true.
    const auto decidido = qScopeGuard([this, &perguntou] { m_iniciada = !perguntou; });
    const auto s = m_configuracoes();
    s->beginGroup(SECAO);
    const QVariant endereco = s->value(ENDERECO);
    const QVariant usuario = s->value(USUARIO);
    const QVariant tipo = s->value(TIPO);
    // No kind: an older version's CardDAV address. A kind this version does
    // not know connects nothing.
    std::optional<Provedor::Tipo> t = Provedor::Tipo::CardDav;
    // A kind that is present but not a string, or a string tipoDe does not know, gives nullopt,
    // and start-up ends with nothing connected.
    if (tipo.isValid())
        t = tipo.typeId() == QMetaType::QString ? Provedor::tipoDe(tipo.toString()) : std::nullopt;
    if (!t)
        return;
    // A user that is not a string counts as none. A long one is cut to TAMANHO_MAXIMO characters.
    m_usuario = usuario.typeId() == QMetaType::QString ? usuario.toString().left(TAMANHO_MAXIMO)
                                                       : QString();
    if (*t != Provedor::Tipo::CardDav) {
        // Google's and iCloud's addresses are the program's own, never the
        // settings': their tokens and passwords go nowhere else.
        if (m_usuario.isEmpty())
            return;
        m_tipo = *t;
        m_endereco =
            (m_tipo == Provedor::Tipo::Google ? configuracaoGoogle().carddav : enderecoICloud())
                .toString();
    } else {
        // A rejected address drops the user too, so start-up ends, as iniciada() reports, with
        // nothing connected.
        if (endereco.typeId() != QMetaType::QString || url(endereco.toString()).isEmpty() ||
            endereco.toString().size() > TAMANHO_MAXIMO) {
            m_usuario.clear();
            return;
        }
        m_endereco = endereco.toString().trimmed();
    }
    // An older version kept a password typed into the address as it was
    // typed: it goes from the settings store now.
    if (const auto partes = separar(m_endereco); partes.endereco != m_endereco) {
        m_endereco = partes.endereco;
        if (m_usuario.isEmpty())
            m_usuario = partes.usuario;
        // Writing the split address and user back means the next start finds no password in the
        // address.
        s->setValue(ENDERECO, m_endereco);
        s->setValue(USUARIO, m_usuario);
    }
    if (m_usuario.isEmpty()) {
        // A server that asks no login: nothing to ask, nothing sent.
        usar({});
        return;
    }
    perguntou = true;
    m_cofre->ler(chave(), [this](CofreSenhas::Leitura leitura, const QString &senha) {
        m_iniciada = true;
        // Connected or disconnected by hand meanwhile.
        if (m_conectando || m_conectado || m_endereco.isEmpty())
            return;
        if (leitura == CofreSenhas::Leitura::Lida) {
            usar(senha);
            return;
        }
        // Any answer other than Lida leaves the account in the settings but not connected, with
        // faltaSenha() set. Google users are told to sign in again rather than to retype a
        // password.
        m_faltaSenha = true;
        ResultadoSincronizacao entrar;
        entrar.falha = ResultadoSincronizacao::Falha::Entrar;
        Q_EMIT aviso(m_tipo == Provedor::Tipo::Google ? ControleSincronizacao::texto(entrar)
                                                      : Mensagens::SENHA_DE_NOVO);
        Q_EMIT mudou();
    });
}

ContaSincronizacao::Partes ContaSincronizacao::separar(const QString &endereco)
{
    const QUrl u = url(endereco);
    if (u.isEmpty() || u.userInfo().isEmpty())
        return {endereco.trimmed(), {}, {}};
    return {u.adjusted(QUrl::RemoveUserInfo).toString(), u.userName(), u.password()};
}

Sincronizador::Conta ContaSincronizacao::contaSync() const
{
    // For Google, the refresh token held in m_senha is not sent as a password: the shared
    // AcessoGoogle goes instead. Other kinds get no AcessoGoogle.
    const bool google = m_tipo == Provedor::Tipo::Google;
    return {url(m_endereco), m_usuario, google ? QString() : m_senha, m_tipo,
            google ? m_acesso : nullptr};
}

void ContaSincronizacao::usar(const QString &senha)
{
    // Called only from start-up. It sets connected at once, unlike comecar, which leaves that to
    // terminou after the first sync.
    m_senha = senha;
    m_conectado = true;
    m_faltaSenha = false;
    if (m_tipo == Provedor::Tipo::Google)
        m_acesso = std::make_shared<AcessoGoogle>(configuracaoGoogle(), senha);
    m_controle.setConta(contaSync());
    m_controle.pedir(ControleSincronizacao::Motivo::Inicio);
    Q_EMIT mudou();
}

void ContaSincronizacao::conectar(const QString &endereco, const QString &usuario,
                                  const QString &senha)
{
    const QUrl u = url(endereco);
    // Checked before the busy test, so a bad address is reported even while connecting.
    if (u.isEmpty() || endereco.size() > TAMANHO_MAXIMO || usuario.size() > TAMANHO_MAXIMO) {
        Q_EMIT aviso(Mensagens::ENDERECO_INVALIDO);
        return;
    }
    if (m_conectando || m_conectado)
        return;
    // A user and password typed into the address go into their own fields;
    // the password is never kept with the address.
    const Partes partes = separar(endereco);
    if ((!partes.usuario.isEmpty() && !usuario.isEmpty() && partes.usuario != usuario) ||
        (!partes.senha.isEmpty() && !senha.isEmpty() && partes.senha != senha)) {
        Q_EMIT aviso(Mensagens::OUTRO_USUARIO);
        return;
    }
    m_tipo = Provedor::Tipo::CardDav;
    m_endereco = partes.endereco;
    m_usuario = usuario.isEmpty() ? partes.usuario : usuario;
    // With no user, no password is kept, even one that was typed.
    m_senha = m_usuario.isEmpty() ? QString() : (senha.isEmpty() ? partes.senha : senha);
    comecar();
}

void ContaSincronizacao::comecar()
{
    // Connected is not set here: terminou decides from the first sync's result.
    m_conectando = true;
    m_faltaSenha = false;
    m_controle.setConta(contaSync());
    m_controle.pedir(ControleSincronizacao::Motivo::Pedido);
    Q_EMIT mudou();
}

void ContaSincronizacao::conectarICloud(const QString &appleId, const QString &senha)
{
    if (m_conectando || m_conectado)
        return;
    // Only the Apple ID is trimmed. The app password is kept exactly as typed.
    if (appleId.trimmed().isEmpty() || senha.isEmpty() || appleId.size() > TAMANHO_MAXIMO ||
        senha.size() > TAMANHO_MAXIMO) {
        Q_EMIT aviso(QStringLiteral("Digite o Apple ID e a senha de app!"));
        return;
    }
    m_tipo = Provedor::Tipo::ICloud;
    m_endereco = enderecoICloud().toString();
    m_usuario = appleId.trimmed();
    m_senha = senha;
    comecar();
}

void ContaSincronizacao::entrarGoogle()
{
    if (m_conectando || m_conectado)
        return;
    // Checked before any browser opens: without a complete client there is no sign-in.
    const ConfiguracaoGoogle config = configuracaoGoogle();
    if (!config.completa()) {
        Q_EMIT aviso(Mensagens::SEM_CLIENTE_GOOGLE);
        return;
    }
    // A sign-in still waiting is cancelled, so only one EntradaGoogle can answer.
    cancelarEntrada();
    m_entrada = new EntradaGoogle(config, this);
    connect(m_entrada, &EntradaGoogle::abrir, this, &ContaSincronizacao::abrir);
    connect(m_entrada, &EntradaGoogle::entrou, this,
            [this, config](const EntradaGoogle::Tokens &t) {
                // A connection begun another way while the browser was open wins, and these tokens
                // are dropped.
                if (m_conectando || m_conectado)
                    return;
                m_tipo = Provedor::Tipo::Google;
                m_endereco = config.carddav.toString();
                // The keychain's entry is named after the account.
                m_usuario = t.email.isEmpty() ? QStringLiteral("Google") : t.email;
                m_senha = t.renovacao;
                m_acesso = std::make_shared<AcessoGoogle>(config, t.renovacao);
                // The first access token is handed over with its lifetime in seconds, alongside
                // the refresh token the object was built with.
                m_acesso->usar(t.acesso, t.segundos);
                comecar();
            });
    connect(m_entrada, &EntradaGoogle::falhou, this, [this](EntradaGoogle::Falha f) {
        switch (f) {
        case EntradaGoogle::Falha::Negada:
            Q_EMIT aviso(QStringLiteral("O acesso aos contatos não foi permitido no Google!"));
            break;
        case EntradaGoogle::Falha::Estado:
            Q_EMIT aviso(QStringLiteral("Uma resposta que não era desta entrada foi recusada!"));
            break;
        case EntradaGoogle::Falha::Token:
            Q_EMIT aviso(QStringLiteral("O Google não deu acesso aos contatos!"));
            break;
        case EntradaGoogle::Falha::SemConexao:
            Q_EMIT aviso(QStringLiteral("Não foi possível conectar ao Google!"));
            break;
        case EntradaGoogle::Falha::Porta:
            Q_EMIT aviso(QStringLiteral("Não foi possível esperar a resposta do navegador!"));
            break;
        }
        // Each failure only warns; the account is left as it was.
        Q_EMIT mudou();
    });
    m_entrada->iniciar();
    Q_EMIT mudou();
}

void ContaSincronizacao::cancelarEntrada()
{
    if (!m_entrada)
        return;
    m_entrada->cancelar();
    // The object is deleted once control returns to the event loop, and the pointer is cleared at
    // once so entrando() reports false.
    m_entrada->deleteLater();
    m_entrada = nullptr;
    Q_EMIT mudou();
}

void ContaSincronizacao::terminou(const ResultadoSincronizacao &r)
{
    // Example: a result at 14:05 reads "14:05 - " followed by the controller's text for that
    // result.
    m_ultima = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm")) +
               QLatin1String(" - ") + ControleSincronizacao::texto(r);
    // A result with no book name keeps the last name known.
    if (!r.livro.isEmpty())
        m_livro = r.livro;
    // The removal that desconectar put off happens here, after the sync has written its state.
    if (std::exchange(m_esquecerAoTerminar, false))
        esquecerEstado();
    // Only the first sync of a connection enters here. Later ones go on to the Entrar check.
    if (std::exchange(m_conectando, false)) {
        // A sync that stopped to ask the user reached the book all right.
        if (r.ok() || r.falha == ResultadoSincronizacao::Falha::Confirmar) {
            m_conectado = true;
            m_faltaSenha = false;
            const auto s = m_configuracoes();
            s->beginGroup(SECAO);
            // Google and iCloud addresses are not stored, because iniciar rebuilds them from the
            // program's own configuration.
            s->setValue(TIPO, Provedor::nome(m_tipo));
            if (m_tipo == Provedor::Tipo::CardDav)
                s->setValue(ENDERECO, m_endereco);
            else
                s->remove(ENDERECO);
            s->setValue(USUARIO, m_usuario);
            // A server with no login stores nothing in the keychain. Otherwise, a keychain that
            // does not take the password leaves it in memory only, and senhaSoNaMemoria() says so.
            if (!m_usuario.isEmpty()) {
                m_cofre->gravar(chave(), m_senha, [this](bool guardada) {
                    m_soNaMemoria = !guardada;
                    Q_EMIT mudou();
                });
            }
        } else {
            // Not connected: the user corrects what was typed and tries again.
            m_controle.setConta({});
            m_senha.clear();
            m_acesso.reset();
        }
    } else if (m_conectado && r.falha == ResultadoSincronizacao::Falha::Entrar) {
        // Google refused the refresh token: nothing is sent until the user
        // signs in again; the account stays in the settings.
        m_conectado = false;
        m_faltaSenha = true;
        m_controle.setConta({});
        m_acesso.reset();
    }
    Q_EMIT mudou();
}

void ContaSincronizacao::desconectar()
{
    cancelarEntrada();
    // The token is revoked while m_senha still holds it, before it is cleared below. The callback
    // only warns.
    if (m_tipo == Provedor::Tipo::Google && !m_senha.isEmpty()) {
        AcessoGoogle::revogar(configuracaoGoogle(), m_senha, this, [this](bool revogado) {
            if (!revogado)
                Q_EMIT aviso(QStringLiteral("Não foi possível revogar o acesso no Google: "
                                            "revogue em myaccount.google.com!"));
        });
    }
    m_tipo = Provedor::Tipo::CardDav;
    m_acesso.reset();
    // chave() reads m_usuario and m_endereco, so the keychain entry is erased before they are
    // cleared.
    if (!m_usuario.isEmpty())
        m_cofre->apagar(chave());
    m_controle.setConta({});
    const auto s = m_configuracoes();
    // The whole group goes: kind, address and user.
    s->remove(SECAO);
    m_endereco.clear();
    m_usuario.clear();
    m_senha.clear();
    m_livro.clear();
    m_ultima.clear();
    m_conectado = m_conectando = m_faltaSenha = m_soNaMemoria = false;
    // A sync under way writes its state as it ends: forgotten then.
    if (m_controle.ocupado())
        m_esquecerAoTerminar = true;
    else
        esquecerEstado();
    Q_EMIT mudou();
}

void ContaSincronizacao::esquecerEstado()
{
    // The state file's path comes from the contacts file's path.
    QFile::remove(EstadoSincronizacao::caminhoAoLado(m_caminho));
}
