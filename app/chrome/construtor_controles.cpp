/*
 * Turns a static table of Controle entries into live Qt widgets for a dialog. criar maps each
 * entry's kind to a widget class: line edits, clickable labels, shapes, radio or check buttons, or
 * lists. It styles the widget from the entry's font, colour and alignment fields, places it, and
 * adds tooltip and hand cursor. Last it sets an accessible name or flags the widget as decoration.
 * construir builds a whole table into a hash keyed by name. ordenarTab then links the Tab order
 * among a parent's direct children by name, so it has to run after the widgets exist.
 */
#include "chrome/construtor_controles.h"

#include "chrome/forma.h"
#include "chrome/janela_acessivel.h"
#include "chrome/lista_escolhas.h"
#include "chrome/lista_selecao_unica.h"
#include "chrome/rotulo_clicavel.h"
#include "layouts/fontes.h"
#include "layouts/imagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <limits>

namespace ConstrutorControles {

namespace {

// Background of the read-only Detalhe fields; their text takes the entry's own colour instead.
constexpr QRgb FUNDO_DETALHE = 0x404040;

// Tahoma is used only when the entry asks for it; any other FonteControle value gets the default
// family. Both keep the entry's bold flag.
QFont fonte(const Controle &c)
{
    return c.fonte == FonteControle::Tahoma ? Fontes::tahoma(c.negrito) : Fontes::padrao(c.negrito);
}

// Sets both WindowText and Text, so the colour holds whether the widget paints with label or edit
// roles; the rest of the palette is kept.
void pintarTexto(QWidget *w, const QColor &cor)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, cor);
    pal.setColor(QPalette::Text, cor);
    w->setPalette(pal);
}

} // namespace

QWidget *criar(const Controle &c, QWidget *pai)
{
    // The name is read as Latin-1 and the caption as UTF-16, matching the tables' plain and u""
    // literals.
    const QString nome = QLatin1String(c.nome);
    const QString texto = QString::fromUtf16(c.texto);
    QWidget *w = nullptr;
    switch (c.tipo) {
    case TipoControle::Campo: {
        auto *t = new QLineEdit(pai);
        t->setFrame(false);
        // Editable fields are capped at 40 characters, the limit the contact forms show as "(max:
        // 40)"; a dialog that needs longer input raises it after building.
        t->setMaxLength(40);
        w = t;
        break;
    }
    case TipoControle::Detalhe: {
        auto *t = new QLineEdit(pai);
        // The whole stored value, however long.
        t->setMaxLength(std::numeric_limits<int>::max());
        t->setReadOnly(true);
        t->setFrame(false);
        t->setAlignment(Qt::AlignCenter);
        t->setFont(fonte(c));
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, QColor(FUNDO_DETALHE));
        pal.setColor(QPalette::Text, QColor(c.cor));
        t->setPalette(pal);
        w = t;
        break;
    }
    case TipoControle::Rotulo:
    case TipoControle::Botao: {
        auto *l = new RotuloClicavel(nome, pai);
        l->setText(texto);
        l->setFont(fonte(c));
        // Only plain labels wrap; a button's caption stays on one line.
        l->setWordWrap(c.tipo == TipoControle::Rotulo);
        l->setAlignment((c.centro ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(c.cor));
        l->setPalette(pal);
        // Buttons get the hand cursor and usarTeclado; plain labels get neither here.
        if (c.tipo == TipoControle::Botao) {
            l->setCursor(Imagens::mao());
            l->usarTeclado();
        }
        w = l;
        break;
    }
    case TipoControle::Legenda: {
        auto *l = new RotuloClicavel(nome, pai);
        l->setText(texto);
        l->setFont(fonte(c));
        if (c.centro)
            l->setAlignment(Qt::AlignCenter);
        // A Legenda takes its colour from the parent's palette role when the entry names one,
        // otherwise from its own cor.
        pintarTexto(l, c.papel == QPalette::NoRole ? QColor(c.cor) : pai->palette().color(c.papel));
        // A line of text that acts, as a link does.
        if (c.mao)
            l->usarTeclado();
        w = l;
        break;
    }
    case TipoControle::Figura: {
        auto *l = new RotuloClicavel(nome, pai);
        // A Figura's picture is looked up by the control's name and kept at its natural size,
        // pinned to the top left.
        l->setPixmap(Imagens::imagem(nome));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
    }
    case TipoControle::Imagem: {
        auto *l = new RotuloClicavel(nome, pai);
        // An Imagem looks its picture up by the entry's text instead, e.g. "sobre" for the about
        // box's Image1, and is stretched to fill the control's rectangle.
        l->setPixmap(Imagens::imagem(texto));
        l->setScaledContents(true);
        w = l;
        break;
    }
    case TipoControle::Titulo: {
        auto *l = new RotuloClicavel(nome, pai);
        l->setText(texto);
        l->setFont(fonte(c));
        // A Titulo is a filled bar: cor becomes the background and the text takes the parent's
        // Base colour.
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor(c.cor));
        pal.setColor(QPalette::WindowText, pai->palette().color(QPalette::Base));
        l->setPalette(pal);
        w = l;
        break;
    }
    case TipoControle::Forma:
        // The corner radius is stored in twips like the geometry, so it is converted to pixels
        // too.
        w = new Forma(QColor(c.cor), Twips::px(c.raio), pai);
        break;
    case TipoControle::Quadro:
        // A Quadro reuses Forma with the parent's Base as fill, no radius, and cor passed as the
        // extra colour argument.
        w = new Forma(pai->palette().color(QPalette::Base), 0, pai, QColor(c.cor));
        break;
    case TipoControle::Opcao:
    case TipoControle::Marca: {
        // The static_cast gives both arms of the conditional one pointer type.
        QAbstractButton *b = c.tipo == TipoControle::Opcao
                                 ? static_cast<QAbstractButton *>(new QRadioButton(texto, pai))
                                 : new QCheckBox(texto, pai);
        b->setFont(fonte(c));
        // The caption in the control's colour; the mark keeps the style's
        // own, or a checked one would not show on its white circle.
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, QColor(c.cor));
        b->setPalette(pal);
        w = b;
        break;
    }
    case TipoControle::Lista:
    case TipoControle::Escolhas: {
        auto *l =
            c.tipo == TipoControle::Lista ? new ListaSelecaoUnica(pai) : new ListaEscolhas(pai);
        l->setFont(fonte(c));
        w = l;
        break;
    }
    }
    // Every widget is named after its entry, so ordenarTab's findChild can reach it by that name.
    w->setObjectName(nome);
    w->setGeometry(c.pixels());
    if (c.dica)
        w->setToolTip(QString::fromUtf16(c.dica));
    // The hand cursor applies to any kind whose entry sets mao, not only to buttons.
    if (c.mao)
        w->setCursor(Imagens::mao());
    // Label buttons are announced by what they say (by their tooltips where
    // they show a sign, "‹"), picture buttons by their tooltips or their
    // letters, all without the padding; plain labels announce their text as
    // it is at the moment, since some (the notice's, the total) say
    // something else over time. Shapes and unnamed pictures only decorate.
    const QString dica = c.dica ? QString::fromUtf16(c.dica).trimmed() : QString();
    // True when the caption has no letter or digit, e.g. "‹". An empty caption also counts, since
    // none_of over an empty range is true.
    const bool sinal =
        std::none_of(texto.cbegin(), texto.cend(), [](QChar ch) { return ch.isLetterOrNumber(); });
    // A sign-only button with a non-empty tooltip is announced by the trimmed tooltip. For
    // example, lblAnterior ("‹" with " Grupo anterior ") is read as "Grupo anterior". Every other
    // button is announced by its trimmed caption.
    if (c.tipo == TipoControle::Botao)
        w->setAccessibleName(sinal && !dica.isEmpty() ? dica : texto.trimmed());
    else if (c.tipo == TipoControle::Figura && (c.dica || !texto.isEmpty()))
        w->setAccessibleName(c.dica ? dica : texto);
    else if (c.tipo == TipoControle::Figura || c.tipo == TipoControle::Imagem ||
             c.tipo == TipoControle::Forma || c.tipo == TipoControle::Quadro)
        JanelaAcessivel::enfeite(w);
    return w;
}

QHash<QString, QWidget *> construir(std::span<const Controle> controles, QWidget *pai)
{
    QHash<QString, QWidget *> out;
    // Entries are built in reverse, so earlier entries are created last and stack above later
    // siblings. This is how a button listed before its shpSim or shpNao face is drawn on top of
    // it. If two entries share a name, the earlier one, inserted last, wins the hash slot.
    for (auto it = controles.rbegin(); it != controles.rend(); ++it)
        out.insert(QLatin1String(it->nome), criar(*it, pai));
    // Fields are then raised above everything else, so a line overlapping one cannot cover it. For
    // example, kAtualiza's Shape1 at 240–270 lies inside txtNome at 255–500.
    for (const Controle &c : controles) {
        if (c.tipo == TipoControle::Campo)
            out.value(QLatin1String(c.nome))->raise();
    }
    return out;
}

// Calls setTabOrder on each consecutive pair of names found among the direct children.
void ordenarTab(QWidget *pai, std::span<const char *const> ordem)
{
    QWidget *antes = nullptr;
    for (const char *nome : ordem) {
        QWidget *w = pai->findChild<QWidget *>(QLatin1String(nome), Qt::FindDirectChildrenOnly);
        if (antes && w)
            QWidget::setTabOrder(antes, w);
        // A name with no matching child sets antes to null, so the chain restarts at the next
        // widget found instead of bridging the gap.
        antes = w;
    }
}

} // namespace ConstrutorControles
