#pragma once
// The main window: the menu tree, the stage profiles, the keys of its focus holder PicSho,
// the information menu of its background and the exit with the copy to bdRespaldo.mdb.
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "core/archivos.h"
#include "core/ventanas.h"

class QAction;
class QMdiArea;
class QMenu;
class QMdiSubWindow;

namespace pluva {

// Window keys of the windows the main window opens outside the menu tree.
inline const QString ClaveVentanaAyuda = QStringLiteral("AyuMod");        // FrmAyuMod
inline const QString ClaveVentanaReporteError = QStringLiteral("AyuRep");  // FrmAyuRep
inline const QString ClaveVentanaUsb = QStringLiteral("OtrUsb");           // FrmOtrUsb

class FrmMdi : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmMdi(QWidget* padre = nullptr);
    ~FrmMdi() override;

    // The one main window, or nullptr before the login opened it.
    static FrmMdi* Instancia();

    // ---- stage profiles (each ends with the post-step AjustarMenus)
    void Bloqueado();
    void Actualizacion();
    void Primera();
    void Segunda();
    void Tercera();
    void Cuarta();
    void Quinta();
    void Sexta();
    void Septima();
    void Octava();
    void Novena();
    void Decima();
    void Decimaprimera();
    void Decimasegunda();
    // 0-12 or PerfilActualizacion.
    void AplicarPerfil(int perfil);
    // Locks the menu bar while a working window is open.
    void Desactivar();
    // The stage dispatcher's step (installed as the AplicarRestriccion hook).
    void AplicarPerfilRestriccion();

    // ---- commands
    // The Click of a menu entry as the user reaches it (menu, designer shortcut, function
    // key, shortcut code): it acts only while the current profile lets the user reach the
    // entry (the entry and its menu on the bar enabled). Returns whether it acted.
    bool EjecutarComando(const QString& nombreEntrada);
    // Opens the working window of a key as a menu command does (lock, key, show), with no
    // profile test: for program roads such as the print view after a save. False when no
    // window is registered for the key (then nothing changes).
    bool AbrirVentana(const QString& clave);
    // The same with a request value for the window; the window opened, or nullptr.
    QWidget* AbrirVentana(const QString& clave, const Peticion& peticion);
    // Opens the window of an information-menu item: only while no working window is open
    // and the menu command of the same key is reachable in the current profile.
    bool AbrirDesdeInformacion(const QString& clave);
    // Runs the menu command a user shortcut code names; other codes do nothing.
    void EjecutarAccesoDirecto(const QString& codigo);
    // KeyDown of PicSho.
    void ProcesarTecla(int tecla, Qt::KeyboardModifiers modificadores);
    // Right button on the background: the information and alerts menu at `global`.
    void MostrarMenuInformacion(const QPoint& global);
    // Help, error report and USB tool (separate top-level windows).
    void MostrarAyuda();
    void MostrarReporteError();
    void MostrarHerramientaUsb();
    // The exit command "Sali&r".
    void Salir();
    // Replaces bdRespaldo.mdb by a verified copy of bdPluva.mdb. On failure the old copy is
    // left as it was, unless the outcome says it was replaced (the probe after it failed).
    ResultadoCopia CopiarBaseDatosRespaldo();

    // ---- access for the login and the tests
    QAction* Entrada(const QString& nombre) const;
    QMenu* Submenu(const QString& nombre) const;
    QMdiArea* Area() const { return area_; }
    QWidget* PicSho() const { return picSho_; }
    // True when the entry and the menu it hangs from on the bar are enabled.
    bool Alcanzable(const QString& nombreEntrada) const;
    int UltimoPerfil() const { return ultimoPerfil_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void ConstruirMenus();
    void AjustarMenus();
    void FijarTitulo(const QString& nombre, const QString& titulo);
    void FijarVisible(const QString& nombre, bool visible);
    void FijarHabilitado(const QString& nombre, bool habilitado);
    void VentanaCerrada(int perfilesAlAbrir);
    QString MenuRaiz(const QString& nombre) const;

    QMdiArea* area_ = nullptr;
    QWidget* picSho_ = nullptr;
    QHash<QString, QAction*> entradas_;
    QHash<QString, QMenu*> submenus_;
    QHash<QString, QString> padres_;
    int ultimoPerfil_ = -1;
    int perfilesAplicados_ = 0;
    bool saliendo_ = false;
    QPointer<QWidget> ayuda_;
    QPointer<QWidget> reporteError_;
    QPointer<QWidget> usb_;
};

} // namespace pluva
