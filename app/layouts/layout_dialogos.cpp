/*
 * Holds the static layout tables for the program's dialogs. Each Controle array lists one dialog's
 * widgets: name, kind, rectangle in twips, caption, colour, flags, tooltip and so on. Each t-array
 * gives a Tab order by name. The Janela constants pair a window name, a size in twips, a
 * background, a table, a title and an optional Tab order. The background is either a palette role
 * or, with NoRole, a literal colour. The builder creates a table's entries in reverse, so entries
 * listed first end up on top; that is why each button comes before its face shape.
 */
#include "layouts/layout_dialogos.h"

#include "layouts/fontes.h"
#include "layouts/twips.h"

#include <QWidget>

namespace LayoutDialogos {

namespace {

using T = TipoControle;
// Caption colour for headings, labels and options throughout these tables.
constexpr QRgb BRANCO = 0xFFFFFF;

// Contact form. Each of the three 40-character fields has a heading with a "(max: 40)" note beside
// it and a 30-twip line shape along its top edge. The buttons precede their faces, which start 75
// twips higher and are 240 twips taller.
constexpr Controle kAdiciona[] = {
    {"txtMail", T::Campo, 60, 1215, 2300, 245},
    {"txtFone", T::Campo, 60, 730, 2300, 245},
    {"txtNome", T::Campo, 60, 240, 2300, 245},
    {"Label2", T::Rotulo, 680, 1015, 735, 255, u"(max: 40)", COR_DICA},
    {"Label1", T::Rotulo, 915, 545, 735, 255, u"(max: 40)", COR_DICA},
    {"Label3", T::Rotulo, 645, 60, 735, 255, u"(max: 40)", COR_DICA},
    {"lblSim", T::Botao, 360, 1635, 860, 555, u"Adicionar", COR_BOTAO, true, true, u" Adicionar "},
    {"lblNao", T::Botao, 1315, 1635, 860, 555, u"Fechar", COR_BOTAO, true, true, u" Fechar "},
    forma("Shape2", 60, 715, 2325, 30, COR_LINHA),
    forma("Shape3", 60, 1200, 2325, 30, COR_LINHA),
    forma("Shape1", 60, 245, 2330, 30, COR_LINHA),
    {"lblEmail", T::Rotulo, 100, 1015, 615, 195, u"E-mail", BRANCO, true},
    {"lblTelefone", T::Rotulo, 100, 545, 855, 195, u"Telefone", BRANCO, true},
    {"lblNome", T::Rotulo, 100, 60, 615, 195, u"Nome", BRANCO, true},
    forma("shpSim", 360, 1560, 860, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1315, 1560, 860, 795, COR_FACE, RAIO_FACE),
};

// The same form for editing an existing contact, with buttons 855 twips wide and the Atualizar
// button starting at 330 rather than 360.
constexpr Controle kAtualiza[] = {
    {"txtNome", T::Campo, 60, 255, 2300, 245},
    {"txtFone", T::Campo, 60, 730, 2300, 245},
    {"txtMail", T::Campo, 60, 1230, 2300, 245},
    {"Label2", T::Rotulo, 680, 1015, 735, 255, u"(max: 40)", COR_DICA},
    {"Label1", T::Rotulo, 915, 545, 735, 255, u"(max: 40)", COR_DICA},
    {"Label3", T::Rotulo, 645, 60, 735, 255, u"(max: 40)", COR_DICA},
    {"lblNao", T::Botao, 1315, 1635, 855, 555, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    {"lblSim", T::Botao, 330, 1635, 855, 555, u" Atualizar ", COR_BOTAO, true, true,
     u" Atualizar "},
    forma("Shape1", 60, 240, 2325, 30, COR_LINHA),
    forma("Shape3", 60, 1215, 2325, 30, COR_LINHA),
    forma("Shape2", 60, 715, 2325, 30, COR_LINHA),
    {"lblEmail", T::Rotulo, 100, 1015, 615, 195, u"E-mail", BRANCO, true},
    {"lblTelefone", T::Rotulo, 100, 545, 855, 195, u"Telefone", BRANCO, true},
    {"lblNome", T::Rotulo, 100, 60, 615, 195, u"Nome", BRANCO, true},
    forma("shpNao", 1315, 1560, 855, 795, COR_FACE, RAIO_FACE),
    forma("shpSim", 360, 1560, 855, 795, COR_FACE, RAIO_FACE),
};

// Yes/no confirmation: one message label above two 570-twip buttons, each with its face behind it.
constexpr Controle kContDel[] = {
    {"lblNao", T::Botao, 1290, 1475, 570, 560, u" NÃO ", COR_BOTAO, true, true, u" NÃO "},
    {"lblSim", T::Botao, 675, 1475, 570, 560, u" SIM ", COR_BOTAO, true, true, u" SIM "},
    forma("shpNao", 1290, 1400, 570, 795, COR_FACE, RAIO_FACE),
    forma("shpSim", 675, 1400, 570, 795, COR_FACE, RAIO_FACE),
    {"Label1", T::Rotulo, 90, 360, 2295, 855, u"Deseja realmente deletar esse contato?", BRANCO,
     true, true},
};

// About box. Image1, a 720-twip square at 10,10, sits inside Shape3, a 750-twip square at 0,0.
// Shape3 is listed last, so it is built first and drawn underneath the picture. The Titulo bar
// runs across the top beside them.
constexpr Controle kAbout[] = {
    {"Label5", T::Rotulo, 765, 290, 1635, 495, u"Fonelo Agenda Versão 1.3", BRANCO, false, true},
    {"Image1", T::Imagem, 10, 10, 720, 720, u"sobre"},
    {"lblVelquist", T::Botao, 105, 960, 2055, 285, u"", BRANCO, true},
    {"Label2", T::Rotulo, 105, 775, 735, 285, u"Autor:", BRANCO, true},
    {"Label4", T::Titulo, 750, 0, 2025, 195, u"Marvessa FONELO", COR_SOBRE, true},
    {"Label3", T::Rotulo, 700, 775, 1455, 255, u"", BRANCO},
    {"lblFree", T::Rotulo, 105, 1445, 1500, 435, u"Este programa é gratuito!", COR_SOBRE},
    {"lblNao", T::Botao, 1620, 1445, 690, 555, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    forma("shpNao", 1650, 1395, 690, 795, COR_FACE, RAIO_FACE),
    {"Shape3", T::Quadro, 0, 0, 750, 750, u"", COR_SOBRE},
};

// Not connected: the account's kind, then what it needs (Google: a button
// that opens the browser; iCloud: an Apple ID and an app-specific password;
// another server: its address too), a hint, and "Conectar". Connected, the
// book's name, the last sync and "Sincronizar agora" take their places.
constexpr Controle kSincroniza[] = {
    {"optGoogle", T::Opcao, 60, 60, 1400, 210, u"Conta Google", BRANCO},
    {"optICloud", T::Opcao, 1530, 60, 840, 210, u"iCloud", BRANCO},
    {"optCardDav", T::Opcao, 60, 270, 2310, 210, u"Outro servidor (CardDAV)", BRANCO},
    {"txtEndereco", T::Campo, 930, 600, 1440, 245},
    {"txtUsuario", T::Campo, 930, 890, 1440, 245},
    {"txtSenha", T::Campo, 930, 1180, 1440, 245},
    {"txtLivro", T::Campo, 60, 240, 2300, 245},
    {"lblEstado", T::Rotulo, 60, 730, 2330, 400, u"", BRANCO},
    {"lblMemoria", T::Rotulo, 60, 1130, 2330, 195, u"", COR_DICA},
    {"lblDicaSenha", T::Rotulo, 60, 1440, 2330, 255, u"", COR_DICA},
    {"lblDica", T::Rotulo, 60, 1440, 2330, 255, u"", COR_DICA},
    {"lblAgora", T::Botao, 60, 1330, 2330, 225, u"Sincronizar agora", BRANCO, true, true,
     u" Sincronizar agora "},
    {"lblEntrar", T::Botao, 240, 720, 1950, 420, u" Entrar com o Google ", COR_BOTAO, true, true,
     u" Entrar com o Google "},
    {"lblSim", T::Botao, 360, 1635, 860, 555, u" Conectar ", COR_BOTAO, true, true, u" Conectar "},
    {"lblNao", T::Botao, 1315, 1635, 860, 555, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    forma("shpEntrar", 240, 660, 1950, 540, COR_FACE, RAIO_FACE),
    forma("Shape1", 60, 245, 2330, 30, COR_LINHA),
    forma("Shape2", 60, 515, 2325, 30, COR_LINHA),
    {"lblSenha", T::Rotulo, 100, 1205, 830, 195, u"Senha", BRANCO, true},
    {"lblUsuario", T::Rotulo, 100, 915, 830, 195, u"Usuário", BRANCO, true},
    {"lblEndereco", T::Rotulo, 100, 625, 830, 195, u"Endereço", BRANCO, true},
    {"lblLivro", T::Rotulo, 100, 60, 2270, 195, u"Catálogo", BRANCO, true},
    {"lblUltima", T::Rotulo, 100, 545, 2200, 195, u"Última sincronização", BRANCO, true},
    forma("shpSim", 360, 1560, 860, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1315, 1560, 860, 795, COR_FACE, RAIO_FACE),
};

// The versions, newest first, two lines each: when, and what restoring it
// would change.
constexpr Controle kVersoes[] = {
    {"lstVersoes", T::Lista, 60, 300, 2310, 1005},
    {"lblServidor", T::Rotulo, 60, 1320, 2330, 300, u"", COR_DICA},
    {"lblSim", T::Botao, 120, 1635, 1100, 555, u" Restaurar ", COR_BOTAO, true, true,
     u" Restaurar "},
    {"lblNao", T::Botao, 1315, 1635, 860, 555, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    forma("Shape1", 60, 245, 2330, 30, COR_LINHA),
    {"lblVersoes", T::Rotulo, 100, 60, 2200, 195, u"Versões anteriores", BRANCO, true},
    forma("shpSim", 120, 1560, 1100, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1315, 1560, 860, 795, COR_FACE, RAIO_FACE),
};

// One field, and under it the contacts found as it is typed.
constexpr Controle kProcura[] = {
    {"txtProcura", T::Campo, 60, 240, 2300, 245},
    {"lstAchados", T::Lista, 60, 560, 2310, 885},
    {"lblMais", T::Rotulo, 60, 1440, 2330, 195, u"", COR_DICA},
    {"lblSim", T::Botao, 360, 1635, 860, 555, u" Mostrar ", COR_BOTAO, true, true, u" Mostrar "},
    {"lblNao", T::Botao, 1315, 1635, 860, 555, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    forma("Shape1", 60, 245, 2330, 30, COR_LINHA),
    {"lblProcura", T::Rotulo, 100, 60, 2200, 195, u"Procurar", BRANCO, true},
    forma("shpSim", 360, 1560, 860, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1315, 1560, 860, 795, COR_FACE, RAIO_FACE),
};

// The style, and under it every telephone it would change, each checked.
constexpr Controle kPadroniza[] = {
    {"optNacional", T::Opcao, 60, 285, 2310, 210, u"(11) 98765-4321", BRANCO},
    {"optInternacional", T::Opcao, 60, 495, 2310, 210, u"+55 11 98765-4321", BRANCO},
    {"lstTelefones", T::Escolhas, 60, 720, 2310, 720},
    {"lblQuantos", T::Rotulo, 60, 1440, 2330, 195, u"", COR_DICA},
    {"lblSim", T::Botao, 230, 1635, 990, 555, u" Padronizar ", COR_BOTAO, true, true,
     u" Padronizar os marcados "},
    {"lblNao", T::Botao, 1315, 1635, 860, 555, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    forma("Shape1", 60, 245, 2330, 30, COR_LINHA),
    {"lblPadroniza", T::Rotulo, 100, 60, 2200, 195, u"Padronizar telefones", BRANCO, true},
    forma("shpSim", 230, 1560, 990, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1315, 1560, 860, 795, COR_FACE, RAIO_FACE),
};

// One group of contacts that may be one person at a time: what to keep of
// each field, what would not be kept, and the answers.
constexpr Controle kDuplicados[] = {
    {"lblGrupo", T::Legenda, 60, 285, 2330, 195, u"", COR_DICA},
    {"lstEscolhas", T::Escolhas, 60, 480, 2310, 690},
    {"lblPerde", T::Legenda, 60, 1170, 2330, 195, u"", COR_DICA},
    {"lblDistintos", T::Legenda, 60, 1365, 2330, 195, u"Não são a mesma pessoa", BRANCO, true,
     false, u" Não são a mesma pessoa: este grupo não é mostrado de novo ", FonteControle::Padrao,
     0, QPalette::NoRole, true},
    {"lblSim", T::Botao, 360, 1635, 860, 555, u" Juntar ", COR_BOTAO, true, true,
     u" Juntar num só contato "},
    {"lblNao", T::Botao, 1315, 1635, 860, 555, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    {"lblAnterior", T::Botao, 1440, 20, 240, 225, u"\u2039", BRANCO, true, true,
     u" Grupo anterior "},
    {"lblQuantos", T::Legenda, 1680, 60, 450, 195, u"", BRANCO, false, true},
    {"lblProximo", T::Botao, 2130, 20, 240, 225, u"\u203A", BRANCO, true, true, u" Próximo grupo "},
    forma("Shape1", 60, 245, 2330, 30, COR_LINHA),
    {"lblDuplicados", T::Rotulo, 100, 60, 1300, 195, u"Duplicados", BRANCO, true},
    forma("shpSim", 360, 1560, 860, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1315, 1560, 860, 795, COR_FACE, RAIO_FACE),
};

// A sync stopped before deleting: what it would delete, and three answers,
// keeping everything first.
constexpr Controle kConfirmaSincronizacao[] = {
    {"lblSim", T::Botao, 90, 1475, 700, 560, u" Manter ", COR_BOTAO, true, true,
     u" Manter: nada é apagado, o que falta volta "},
    {"lblApagar", T::Botao, 865, 1475, 700, 560, u" Apagar ", COR_BOTAO, true, true,
     u" Apagar dos dois lados "},
    {"lblNao", T::Botao, 1640, 1475, 700, 560, u" Depois ", COR_BOTAO, true, true,
     u" Decidir depois: nada muda "},
    forma("shpSim", 90, 1400, 700, 795, COR_FACE, RAIO_FACE),
    forma("shpApagar", 865, 1400, 700, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1640, 1400, 700, 795, COR_FACE, RAIO_FACE),
    {"Label1", T::Rotulo, 90, 90, 2250, 1260, u"", BRANCO, true, true},
};

// What to print: whose contacts, in how many columns, with e-mails or not;
// then save it, or open it in the system's viewer to print from there.
constexpr Controle kImprime[] = {
    {"optTodos", T::Opcao, 60, 285, 2310, 210, u"Todos os contatos", BRANCO},
    {"optAba", T::Opcao, 60, 495, 2310, 210, u"Só a aba mostrada", BRANCO},
    {"lblColunas", T::Legenda, 60, 735, 720, 195, u"Colunas:", BRANCO},
    {"optColunas1", T::Opcao, 780, 720, 420, 210, u"1", BRANCO},
    {"optColunas2", T::Opcao, 1260, 720, 420, 210, u"2", BRANCO},
    {"optColunas3", T::Opcao, 1740, 720, 420, 210, u"3", BRANCO},
    {"chkEmails", T::Marca, 60, 945, 2310, 210, u"Com os e-mails", BRANCO},
    {"lblPapel", T::Legenda, 60, 1170, 2330, 195, u"", COR_DICA},
    {"lblSim", T::Botao, 60, 1475, 960, 560, u" Salvar PDF ", COR_BOTAO, true, true,
     u" Salvar a lista num arquivo PDF "},
    {"lblAbrir", T::Botao, 1080, 1475, 600, 560, u" Abrir ", COR_BOTAO, true, true,
     u" Abrir a lista para imprimir "},
    {"lblNao", T::Botao, 1740, 1475, 640, 560, u" Fechar ", COR_BOTAO, true, true, u" Fechar "},
    forma("Shape1", 60, 245, 2330, 30, COR_LINHA),
    {"lblImprime", T::Rotulo, 100, 60, 2200, 195, u"Lista para imprimir", BRANCO, true},
    forma("shpSim", 60, 1400, 960, 795, COR_FACE, RAIO_FACE),
    forma("shpAbrir", 1080, 1400, 600, 795, COR_FACE, RAIO_FACE),
    forma("shpNao", 1740, 1400, 640, 795, COR_FACE, RAIO_FACE),
};

// Where Tab goes in each window.
constexpr const char *tContato[] = {"txtNome", "txtFone", "txtMail", "lblSim", "lblNao"};
// Holds every control either state can show. Qt's Tab focus skips hidden and disabled widgets, so
// this one chain serves both the connected and the unconnected layout. Every name here exists in
// kSincroniza, so ordenarTab never restarts the chain.
constexpr const char *tSincroniza[] = {"optGoogle",   "optICloud",  "optCardDav", "lblEntrar",
                                       "txtEndereco", "txtUsuario", "txtSenha",   "lblAgora",
                                       "lblSim",      "lblNao"};
// Tab goes from the versions list to Restaurar, then Fechar; the informational lblServidor is not
// part of the chain.
constexpr const char *tVersoes[] = {"lstVersoes", "lblSim", "lblNao"};
// Only the search field and the two buttons are chained.
constexpr const char *tProcura[] = {"txtProcura", "lblSim", "lblNao"};
// Manter comes first, the same answer placed leftmost in the window.
constexpr const char *tConfirmaSincronizacao[] = {"lblSim", "lblApagar", "lblNao"};
// The two style options, then the checklist of telephones, then the buttons.
constexpr const char *tPadroniza[] = {"optNacional", "optInternacional", "lstTelefones", "lblSim",
                                      "lblNao"};
// Follows the window row by row: the scope options, the three column counts, the e-mails box, then
// the three buttons from left to right.
constexpr const char *tImprime[] = {"optTodos",    "optAba",      "optColunas1",
                                    "optColunas2", "optColunas3", "chkEmails",
                                    "lblSim",      "lblAbrir",    "lblNao"};
// The choices and the "Não são a mesma pessoa" link come before the main buttons; the group arrows
// at the top right are reached last.
constexpr const char *tDuplicados[] = {"lstEscolhas", "lblDistintos", "lblSim",
                                       "lblNao",      "lblAnterior",  "lblProximo"};

// Notice shown after a contact is added: a single message label covering most of the window, and
// no buttons.
constexpr Controle kContAd[] = {
    {"Label1", T::Rotulo, 60, 600, 2385, 1215, u"Contato Inserido!", BRANCO, true, true},
};

} // namespace

// The fields are, in order: object name, width and height in twips, background palette role,
// literal background colour, control table, title and optional Tab order. With HighlightedText as
// the role, the literal 0 is never read.
const Janela Adiciona{"KV_Adiciona",        2430,    1905, QPalette::HighlightedText, 0, kAdiciona,
                      u"Adicionar contato", tContato};
// Shares tContato with Adiciona, since both tables name the same three fields and two buttons.
const Janela Atualiza{"KV_Atualiza",        2430,    1905, QPalette::HighlightedText, 0, kAtualiza,
                      u"Atualizar contato", tContato};
// NoRole makes corDeFundo use the literal 0xF9F8F0. With no Tab list, Tab follows creation order,
// which the reverse build turns into the reverse of this table: lblSim before lblNao.
const Janela ContDel{"KV_ContDel",      2430, 1905, QPalette::NoRole, 0xF9F8F0, kContDel,
                     u"Deletar contato"};
// Like ContDel, it uses the literal background and has no Tab list.
const Janela About{
    "KV_About", 2430, 1905, QPalette::NoRole, 0xF9F8F0, kAbout, u"Sobre o Marvessa Fonelo"};
// The table's rows match the CardDAV arrangement until the dialog moves them for iCloud.
// lblDicaSenha and lblDica share one rectangle; the dialog never shows both at once.
const Janela Sincroniza{"KV_Sincroniza",           2430,       1905,
                        QPalette::HighlightedText, 0,          kSincroniza,
                        u"Sincronização",          tSincroniza};
// Restaurar uses the wide slot: 1100 twips from 120, the same slot Desconectar uses in the sync
// dialog.
const Janela Versoes{"KV_Versoes",          2430,    1905, QPalette::HighlightedText, 0, kVersoes,
                     u"Versões anteriores", tVersoes};
// Tab order starts in the search field.
const Janela Procura{"KV_Procura",        2430,    1905, QPalette::HighlightedText, 0, kProcura,
                     u"Procurar contato", tProcura};
// Uses the literal background like the other confirmation windows, but keeps the title
// Sincronização and a Tab order that starts at Manter.
const Janela ConfirmaSincronizacao{"KV_ConfirmaSincronizacao",
                                   2430,
                                   1905,
                                   QPalette::NoRole,
                                   0xF9F8F0,
                                   kConfirmaSincronizacao,
                                   u"Sincronização",
                                   tConfirmaSincronizacao};
// Padronizar's button is 990 twips wide from 230 to fit its caption, leaving Fechar in the usual
// 1315 slot.
const Janela Padroniza{
    "KV_Padroniza",          2430,      1905, QPalette::HighlightedText, 0, kPadroniza,
    u"Padronizar telefones", tPadroniza};
// Uses the theme's HighlightedText role as background, like the other form dialogs.
const Janela Duplicados{"KV_Duplicados", 2430,          1905,       QPalette::HighlightedText, 0,
                        kDuplicados,     u"Duplicados", tDuplicados};
// Three buttons share one row: 60–1020, 1080–1680 and 1740–2380 twips, all within the 2430 width.
const Janela Imprime{"KV_Imprime",           2430,    1905, QPalette::HighlightedText, 0, kImprime,
                     u"Lista para imprimir", tImprime};
// The only window 1935 twips tall, 30 more than the rest; it gives no title and no Tab order.
const Janela ContAd{"KV_ContAd", 2430, 1935, QPalette::NoRole, 0xF9F8F0, kContAd};

// Applies only the window-level values: object name, title, the font from Fontes::padrao, and the
// size. Controls are built separately.
void prepararJanela(const Janela &janela, QWidget *w)
{
    w->setObjectName(QLatin1String(janela.nome));
    w->setWindowTitle(QString::fromUtf16(janela.titulo));
    w->setFont(Fontes::padrao());
    // Both dimensions go through Twips::px; e.g. 2430 by 1905 twips for most windows. Position is
    // left to the caller.
    w->resize(Twips::px(janela.largura), Twips::px(janela.altura));
}

QColor corDeFundo(const Janela &janela, const QWidget *w)
{
    // With NoRole the stored colour is used. Any other role reads the widget's own palette, so the
    // background follows the current theme.
    return janela.papelFundo == QPalette::NoRole ? QColor(janela.corFundo)
                                                 : w->palette().color(janela.papelFundo);
}

} // namespace LayoutDialogos
