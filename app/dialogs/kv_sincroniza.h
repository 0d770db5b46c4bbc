#pragma once

#include "chrome/dialogo_deslizante.h"
#include "operations/conta_sincronizacao.h"

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class RotuloClicavel;

// "Sincronização...": the account's kind ("Conta Google", "iCloud", "Outro
// servidor (CardDAV)") and what it needs: " Entrar com o Google ", which
// signs in in the browser; an Apple ID and an app-specific password; or an
// address book's address, user and password, and "Conectar". Once
// connected, the account, the book's name and the last sync, with
// "Sincronizar agora" and "Desconectar". Works from the keyboard: Tab moves,
// arrows choose the kind, Enter in a field connects, Space or Enter presses a
// button, Escape closes.
class KV_Sincroniza : public DialogoDeslizante {
    Q_OBJECT
public:
    using Tipo = ContaSincronizacao::Tipo;
    // abrirEndereco: opens the Google sign-in's page in the user's browser;
    // false when it could not.
    KV_Sincroniza(QWidget *principal, ContaSincronizacao &conta,
                  std::function<bool(const QUrl &)> abrirEndereco);

    // "Conectar", "Cancelar" (the browser awaited) or "Desconectar".
    void lblSim_Click();
    void lblAgora_Click();
    void lblEntrar_Click();
    void reject() override { lblNao_Click(); }

    QLineEdit *txtEndereco() const { return m_txtEndereco; }
    QLineEdit *txtUsuario() const { return m_txtUsuario; }
    QLineEdit *txtSenha() const { return m_txtSenha; }
    Tipo escolhido() const { return m_escolhido; }
    void escolher(Tipo tipo);

private:
    // Shows the account as it is now.
    void mostrar();

    ContaSincronizacao &m_conta;
    QLineEdit *m_txtEndereco;
    QLineEdit *m_txtUsuario;
    QLineEdit *m_txtSenha;
    QLineEdit *m_txtLivro;
    QLabel *m_lblEstado;
    QLabel *m_lblDicaSenha;
    QLabel *m_lblDica;
    QLabel *m_lblMemoria;
    QLabel *m_lblUsuario;
    QLabel *m_lblSenha;
    QLabel *m_lblLivro;
    RotuloClicavel *m_lblSim;
    RotuloClicavel *m_lblAgora;
    RotuloClicavel *m_lblNao;
    RotuloClicavel *m_lblEntrar;
    Tipo m_escolhido = Tipo::Google;
    bool m_eraConectado = false;
};
