/*
 * Runs the sync-account dialog on top of a ContaSincronizacao. The constructor fetches its
 * controls by name from the Sincroniza layout. It wires the fields, the kind radios and the
 * clickable labels to handlers, and subscribes to the account's mudou and abrir signals. mostrar
 * is the single place that turns the account's state, together with the kind held in m_escolhido,
 * into visibility, captions, geometry, hints and focus. It reruns on every account change and kind
 * change. The click handlers only ask the account to act and leave redrawing to the mudou
 * connection.
 */
#include "dialogs/kv_sincroniza.h"

#include "chrome/rotulo_clicavel.h"
#include "layouts/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// "Desconectar" is wider than "Conectar"; in twips.
struct Lugar {
    // Horizontal position and width in twips, shared by a button and its face shape.
    int left, width;
};
// The wider, further-left slot is used while connected or waiting for the browser, when the button
// reads Desconectar or Cancelar.
constexpr Lugar CONECTAR{360, 860}, DESCONECTAR{120, 1100};
// The face starts 75 twips above the button and is 240 twips taller: 1560/795 against 1635/555,
// matching the shpSim and lblSim pair in the layout table.
constexpr int TOPO_BOTAO = 1635, ALTURA_BOTAO = 555, TOPO_FACE = 1560, ALTURA_FACE = 795;

// Moves a button and its face together, so the two stay aligned when the slot changes.
void colocar(QWidget *botao, QWidget *face, Lugar l)
{
    botao->setGeometry(Twips::rect(l.left, TOPO_BOTAO, l.width, ALTURA_BOTAO));
    face->setGeometry(Twips::rect(l.left, TOPO_FACE, l.width, ALTURA_FACE));
}

// The rows of the fields, in twips: iCloud has no address, and its two
// fields move up a row, leaving room for the hint under them.
constexpr int LINHA[] = {600, 890, 1180};
// Places row i's label 25 twips below its field's top and 195 high, level with the 245-high field.
// Row 1, for example, puts the field at 890 and the label at 915.
void linha(QWidget *rotulo, QWidget *campo, int i)
{
    rotulo->setGeometry(Twips::rect(100, LINHA[i] + 25, 830, 195));
    campo->setGeometry(Twips::rect(930, LINHA[i], 1440, 245));
}

} // namespace

KV_Sincroniza::KV_Sincroniza(QWidget *principal, ContaSincronizacao &conta,
                             std::function<bool(const QUrl &)> abrirEndereco)
    : DialogoDeslizante(principal, LayoutDialogos::Sincroniza, Deslizantes::Sincroniza),
      m_conta(conta), m_txtEndereco(controle<QLineEdit>(QStringLiteral("txtEndereco"))),
      m_txtUsuario(controle<QLineEdit>(QStringLiteral("txtUsuario"))),
      m_txtSenha(controle<QLineEdit>(QStringLiteral("txtSenha"))),
      m_txtLivro(controle<QLineEdit>(QStringLiteral("txtLivro"))),
      m_lblEstado(controle<QLabel>(QStringLiteral("lblEstado"))),
      m_lblDicaSenha(controle<QLabel>(QStringLiteral("lblDicaSenha"))),
      m_lblDica(controle<QLabel>(QStringLiteral("lblDica"))),
      m_lblMemoria(controle<QLabel>(QStringLiteral("lblMemoria"))),
      m_lblUsuario(controle<QLabel>(QStringLiteral("lblUsuario"))),
      m_lblSenha(controle<QLabel>(QStringLiteral("lblSenha"))),
      m_lblLivro(controle<QLabel>(QStringLiteral("lblLivro"))),
      m_lblSim(controle<RotuloClicavel>(QStringLiteral("lblSim"))),
      m_lblAgora(controle<RotuloClicavel>(QStringLiteral("lblAgora"))),
      m_lblNao(controle<RotuloClicavel>(QStringLiteral("lblNao"))),
      m_lblEntrar(controle<RotuloClicavel>(QStringLiteral("lblEntrar")))
{
    // Only these two get fixed names here; the user and password names follow the chosen kind and
    // are set in mostrar.
    m_txtEndereco->setAccessibleName(QStringLiteral("Endereço"));
    m_txtLivro->setAccessibleName(QStringLiteral("Catálogo"));
    // Addresses and passwords are not held to the contacts' 40 characters.
    m_txtEndereco->setMaxLength(2048);
    m_txtUsuario->setMaxLength(2048);
    m_txtSenha->setMaxLength(1024);
    m_txtSenha->setEchoMode(QLineEdit::Password);
    m_txtEndereco->setPlaceholderText(QStringLiteral("https://"));
    // The book field only displays the connected account.
    m_txtLivro->setReadOnly(true);
    // Enter in any entry field connects, but only while not connected, so it never acts as
    // Desconectar.
    for (QLineEdit *campo : {m_txtEndereco, m_txtUsuario, m_txtSenha})
        connect(campo, &QLineEdit::returnPressed, this, [this] {
            if (!m_conta.conectado())
                lblSim_Click();
        });
    for (const auto &[nome, tipo] :
         {std::pair{"optGoogle", Tipo::Google}, std::pair{"optICloud", Tipo::ICloud},
          std::pair{"optCardDav", Tipo::CardDav}}) {
        connect(controle<QRadioButton>(QLatin1String(nome)), &QRadioButton::toggled, this,
                [this, t = tipo](bool marcado) {
                    // toggled fires for the radio turned off as well as the one turned on. Only a
                    // newly checked radio acts, and only when the kind really changes, so the
                    // setChecked inside escolher does not trigger a second redraw.
                    if (marcado && m_escolhido != t) {
                        m_escolhido = t;
                        mostrar();
                    }
                });
    }
    connect(m_lblSim, &RotuloClicavel::clicked, this, &KV_Sincroniza::lblSim_Click);
    connect(m_lblAgora, &RotuloClicavel::clicked, this, &KV_Sincroniza::lblAgora_Click);
    connect(m_lblEntrar, &RotuloClicavel::clicked, this, &KV_Sincroniza::lblEntrar_Click);
    connect(&m_conta, &ContaSincronizacao::mudou, this, &KV_Sincroniza::mostrar);
    connect(&m_conta, &ContaSincronizacao::abrir, this,
            [this, abrirEndereco = std::move(abrirEndereco)](const QUrl &url) {
                // A failed browser launch abandons the pending sign-in before the reason is shown
                // in the hint label.
                if (!abrirEndereco(url)) {
                    m_conta.cancelarEntrada();
                    m_lblDica->setText(QStringLiteral("Não foi possível abrir o navegador."));
                    m_lblDica->setVisible(true);
                }
            });
    // The account's own kind; a new user most likely has a Google account.
    const bool conhecida =
        m_conta.conectado() || m_conta.faltaSenha() || !m_conta.endereco().isEmpty();
    // The address is filled in only for CardDAV accounts, and the user for every kind but Google,
    // which signs in through the browser instead.
    m_txtEndereco->setText(m_conta.tipo() == Tipo::CardDav ? m_conta.endereco() : QString());
    m_txtUsuario->setText(m_conta.tipo() == Tipo::Google ? QString() : m_conta.usuario());
    escolher(conhecida ? m_conta.tipo() : Tipo::Google);
    mostrar();
    // When connected, focus goes to Sincronizar agora. Otherwise it goes to the first step left to
    // do. For Google that is the sign-in button when enabled, else the Google radio. For the other
    // kinds it is an empty CardDAV address, then an empty user, then the password.
    QWidget *foco = m_lblAgora;
    if (!m_conta.conectado()) {
        if (m_escolhido == Tipo::Google)
            foco = m_lblEntrar->isEnabled() ? static_cast<QWidget *>(m_lblEntrar)
                                            : controle(QStringLiteral("optGoogle"));
        else if (m_escolhido == Tipo::CardDav && m_txtEndereco->text().isEmpty())
            foco = m_txtEndereco;
        else
            foco = m_txtUsuario->text().isEmpty() ? m_txtUsuario : m_txtSenha;
    }
    foco->setFocus();
}

void KV_Sincroniza::escolher(Tipo tipo)
{
    // m_escolhido is set before the radio is checked, so the toggled handler sees no change and
    // escolher redraws only once.
    m_escolhido = tipo;
    const char *nome = tipo == Tipo::Google   ? "optGoogle"
                       : tipo == Tipo::ICloud ? "optICloud"
                                              : "optCardDav";
    controle<QRadioButton>(QLatin1String(nome))->setChecked(true);
    mostrar();
}

void KV_Sincroniza::mostrar()
{
    using T = Tipo;
    // Everything here derives from the account's current state and m_escolhido; nothing here
    // changes the account.
    const bool conectado = m_conta.conectado();
    const bool conectando = m_conta.conectando();
    const bool entrando = m_conta.entrando();
    const T tipo = m_escolhido;
    // The user and password rows show only before connecting, and only for iCloud and CardDAV;
    // Google needs neither.
    const bool campos = !conectado && tipo != T::Google;
    for (const char *nome : {"optGoogle", "optICloud", "optCardDav", "Shape2"})
        controle(QLatin1String(nome))->setVisible(!conectado);
    for (const char *nome : {"optGoogle", "optICloud", "optCardDav"})
        controle(QLatin1String(nome))->setEnabled(!conectando && !entrando);
    for (const char *nome : {"txtUsuario", "txtSenha", "lblUsuario", "lblSenha"})
        controle(QLatin1String(nome))->setVisible(campos);
    for (const char *nome : {"txtEndereco", "lblEndereco"})
        controle(QLatin1String(nome))->setVisible(campos && tipo == T::CardDav);
    for (const char *nome : {"lblEntrar", "shpEntrar"})
        controle(QLatin1String(nome))->setVisible(!conectado && tipo == T::Google);
    for (const char *nome :
         {"txtLivro", "lblLivro", "lblUltima", "lblEstado", "lblMemoria", "lblAgora"})
        controle(QLatin1String(nome))->setVisible(conectado);
    for (QLineEdit *campo : {m_txtEndereco, m_txtUsuario, m_txtSenha})
        campo->setReadOnly(conectado || conectando);
    if (conectado)
        m_txtSenha->clear();
    const bool icloud = tipo == T::ICloud;
    m_lblUsuario->setText(icloud ? QStringLiteral("Apple ID") : QStringLiteral("Usuário"));
    m_lblSenha->setText(QStringLiteral("Senha"));
    // iCloud has no address row, so its user and password move up to rows 0 and 1. That frees the
    // 1180 row for the taller, 380-twip hint placed there.
    linha(m_lblUsuario, m_txtUsuario, icloud ? 0 : 1);
    linha(m_lblSenha, m_txtSenha, icloud ? 1 : 2);
    m_lblDica->setGeometry(icloud ? Twips::rect(60, 1180, 2330, 380)
                                  : Twips::rect(60, 1440, 2330, 255));
    m_txtSenha->setAccessibleName(icloud ? QStringLiteral("Senha de app")
                                         : QStringLiteral("Senha"));
    m_txtUsuario->setAccessibleName(m_lblUsuario->text());
    // The spaces only pad the caption on screen; the accessible name uses the trimmed text.
    const QString entrar = entrando ? QStringLiteral(" Aguardando o navegador... ")
                                    : (conectando ? QStringLiteral(" Conectando... ")
                                                  : QStringLiteral(" Entrar com o Google "));
    m_lblEntrar->setText(entrar);
    m_lblEntrar->setAccessibleName(entrar.trimmed());
    // The Google button is also disabled when the account reports Google unavailable, a case the
    // hint below explains.
    m_lblEntrar->setEnabled(!entrando && !conectando && m_conta.googleDisponivel());
    // One hint at a time: what to type again first.
    const bool deNovo = m_conta.faltaSenha() && m_conta.tipo() == tipo;
    m_lblDicaSenha->setText(deNovo ? (tipo == T::Google ? QStringLiteral("(entre de novo)")
                                                        : QStringLiteral("(digite de novo)"))
                                   : QString());
    QString dica;
    // The general hint is suppressed while connected or while the password request shows. The
    // first matching case wins: a Google account with no client ID shows that message even while
    // signing in.
    if (!conectado && !deNovo) {
        if (tipo == T::Google && !m_conta.googleDisponivel())
            dica = QStringLiteral("Sem ID de cliente do Google: veja o README.");
        else if (tipo == T::Google && entrando)
            dica = QStringLiteral("Entre e permita o acesso no navegador.");
        else if (conectando && !m_conta.controle().andamento().isEmpty())
            dica = m_conta.controle().andamento();
        else if (icloud)
            dica = QStringLiteral("A senha é uma senha de app, criada em appleid.apple.com.");
    }
    m_lblDica->setText(dica);
    m_lblDica->setVisible(!dica.isEmpty());
    m_lblDicaSenha->setVisible(deNovo && !conectado);
    // A Google or iCloud account is known by its user; the book is its one.
    const bool propria = m_conta.tipo() != T::CardDav;
    m_lblLivro->setText(m_conta.tipo() == T::Google   ? QStringLiteral("Conta Google")
                        : m_conta.tipo() == T::ICloud ? QStringLiteral("iCloud")
                                                      : QStringLiteral("Catálogo"));
    m_txtLivro->setAccessibleName(m_lblLivro->text());
    m_txtLivro->setText(propria ? m_conta.usuario() : m_conta.livro());
    // With the cursor at 0, a long value shows its start; the full address is in the tooltip.
    m_txtLivro->setCursorPosition(0);
    m_txtLivro->setToolTip(m_conta.endereco());
    // Progress text from the account's controller comes first. Otherwise the last-sync text is
    // shown, or "Ainda não sincronizado." when that is empty.
    m_lblEstado->setText(!m_conta.controle().andamento().isEmpty() ? m_conta.controle().andamento()
                         : m_conta.ultima().isEmpty() ? QStringLiteral("Ainda não sincronizado.")
                                                      : m_conta.ultima());
    m_lblMemoria->setText(m_conta.senhaSoNaMemoria() ? QStringLiteral("Senha só na memória.")
                                                     : QString());
    // The order of the tests sets the caption's priority: connected beats signing in, which beats
    // connecting.
    const QString sim = conectado    ? QStringLiteral(" Desconectar ")
                        : entrando   ? QStringLiteral(" Cancelar ")
                        : conectando ? QStringLiteral(" Conectando... ")
                                     : QStringLiteral(" Conectar ");
    m_lblSim->setText(sim);
    m_lblSim->setToolTip(sim);
    m_lblSim->setAccessibleName(sim.trimmed());
    // Disabled only while connecting; during the browser sign-in it stays active as Cancelar.
    m_lblSim->setEnabled(!conectando);
    // Google connects by its own button; " Conectar " would only repeat it.
    const bool sim_visivel = conectado || entrando || conectando || tipo != T::Google;
    m_lblSim->setVisible(sim_visivel);
    controle(QStringLiteral("shpSim"))->setVisible(sim_visivel);
    // Desconectar and Cancelar use the wider slot, Conectar the narrower one.
    colocar(m_lblSim, controle(QStringLiteral("shpSim")),
            conectado || entrando ? DESCONECTAR : CONECTAR);
    // If the button that just became hidden or disabled held focus, focus moves to Fechar, so the
    // keyboard is not left on a dead control.
    if ((!m_lblSim->isEnabled() || !m_lblSim->isVisible()) && m_lblSim->hasFocus())
        m_lblNao->setFocus();
    // Just connected: the next thing one may want.
    if (conectado && !std::exchange(m_eraConectado, true))
        m_lblAgora->setFocus();
    // Reset to false on disconnect, so the next connection moves focus again.
    m_eraConectado = conectado;
}

void KV_Sincroniza::lblSim_Click()
{
    // Presses are ignored while connecting. When connected the button disconnects, during the
    // browser sign-in it cancels, and otherwise it connects with the chosen kind and the fields'
    // current text.
    if (m_conta.conectando())
        return;
    // After disconnecting, focus goes where the next connection starts: Google's button, or the
    // password field that mostrar emptied while connected.
    if (m_conta.conectado()) {
        m_conta.desconectar();
        (m_escolhido == Tipo::Google ? static_cast<QWidget *>(m_lblEntrar) : m_txtSenha)
            ->setFocus();
        return;
    }
    if (m_conta.entrando()) {
        m_conta.cancelarEntrada();
        return;
    }
    switch (m_escolhido) {
    case Tipo::Google:
        m_conta.entrarGoogle();
        break;
    case Tipo::ICloud:
        m_conta.conectarICloud(m_txtUsuario->text(), m_txtSenha->text());
        break;
    case Tipo::CardDav:
        m_conta.conectar(m_txtEndereco->text(), m_txtUsuario->text(), m_txtSenha->text());
        break;
    }
}

void KV_Sincroniza::lblEntrar_Click()
{
    // Repeat presses are ignored; the sign-in starts only from the idle state.
    if (!m_conta.conectado() && !m_conta.entrando() && !m_conta.conectando())
        m_conta.entrarGoogle();
}

void KV_Sincroniza::lblAgora_Click()
{
    // Acts only when connected, the only state in which mostrar shows this button.
    if (m_conta.conectado())
        m_conta.sincronizarAgora();
}
