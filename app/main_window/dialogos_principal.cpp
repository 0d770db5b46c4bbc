/*
 * Opens the main window's dialogs, giving each the window as parent, the phone book's model (or
 * the whole Agenda) and the notice shower. Dialogs that change contacts go through editar, which
 * opens them from inside Agenda::editar. The sync, print and about dialogs are opened directly.
 * Updating and deleting first check that a contact is selected, and show the select-one notice
 * when none is. Links from the dialogs go through abrir, which uses the options' own opener when
 * one is set and otherwise the desktop's default handler.
 */
#include "main_window/dialogos_principal.h"

#include "dialogs/avisos.h"
#include "dialogs/kv_about.h"
#include "dialogs/kv_adiciona.h"
#include "dialogs/kv_atualiza.h"
#include "dialogs/kv_contdel.h"
#include "dialogs/kv_duplicados.h"
#include "dialogs/kv_imprime.h"
#include "dialogs/kv_padroniza.h"
#include "dialogs/kv_procura.h"
#include "dialogs/kv_sincroniza.h"
#include "dialogs/kv_versoes.h"
#include "main_window/opcoes_principal.h"
#include "operations/agenda.h"
#include "operations/mensagens.h"

#include <QDesktopServices>
#include <QSettings>

DialogosPrincipal::DialogosPrincipal(QWidget &janela, Agenda &agenda, Avisos &avisos,
                                     const OpcoesPrincipal &opcoes)
    : m_janela(janela), m_agenda(agenda), m_avisos(avisos), m_opcoes(opcoes)
{
}

void DialogosPrincipal::editar(DialogoDeslizante &&dialogo)
{
    // The lambda holds the dialog by reference. That holds because the caller's temporary lives
    // until this call returns, and the dialog is opened within it.
    m_agenda.editar([&dialogo] { dialogo.abrir(); });
}

void DialogosPrincipal::adicionar()
{
    editar(KV_Adiciona(&m_janela, m_agenda.modelo(), m_avisos));
}

void DialogosPrincipal::atualizar()
{
    // Without a selection no dialog is built. avisar returns void, so returning its call just ends
    // the method.
    if (!m_agenda.modelo().contatoSelecionado())
        return avisar({Mensagens::SELECIONE});
    editar(KV_Atualiza(&m_janela, m_agenda.modelo(), m_avisos));
}

void DialogosPrincipal::deletar()
{
    if (!m_agenda.modelo().contatoSelecionado())
        return avisar({Mensagens::SELECIONE});
    editar(KV_ContDel(&m_janela, m_agenda.modelo(), m_avisos));
}

void DialogosPrincipal::procurar()
{
    editar(KV_Procura(&m_janela, m_agenda.modelo(), m_avisos));
}

void DialogosPrincipal::padronizar()
{
    editar(KV_Padroniza(&m_janela, m_agenda.modelo(), m_avisos));
}

void DialogosPrincipal::duplicados()
{
    editar(KV_Duplicados(&m_janela, m_agenda, m_avisos));
}

void DialogosPrincipal::versoes()
{
    editar(KV_Versoes(&m_janela, m_agenda.modelo(), m_avisos, &m_agenda.sincronizacao()));
}

void DialogosPrincipal::sincronizacao()
{
    KV_Sincroniza(&m_janela, m_agenda.sincronizacao(), [this](const QUrl &l) {
        return abrir(l);
    }).abrir();
}

void DialogosPrincipal::imprimir()
{
    KV_Imprime(&m_janela, m_agenda.modelo(), m_avisos,
               {m_opcoes.escolherPdf, [this](const QUrl &l) { return abrir(l); },
                [this] { return m_agenda.configuracoes(); }, m_opcoes.progressoImpressaoMs})
        .abrir();
}

void DialogosPrincipal::sobre()
{
    KV_About(&m_janela, m_opcoes.abrirEndereco).abrir();
}

void DialogosPrincipal::avisar(const QStringList &avisos)
{
    for (const QString &aviso : avisos)
        m_avisos.MostrarAviso(&m_janela, aviso);
}

bool DialogosPrincipal::abrir(const QUrl &link) const
{
    // The result tells whether the link was opened. With no opener in the options, the desktop's
    // answer is passed on. A custom opener gives no answer, so true is assumed.
    if (!m_opcoes.abrirEndereco)
        return QDesktopServices::openUrl(link);
    m_opcoes.abrirEndereco(link);
    return true;
}
