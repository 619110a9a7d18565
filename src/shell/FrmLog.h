#pragma once
// The login window: the only opener of the main window. It tests the number and date
// formatting, checks the user and password, loads the login context, takes the road of
// the database version and shows FrmMdi with the profile of the stage.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace pluva {

class Conexion;

class FrmLog : public QWidget {
    Q_OBJECT

public:
    explicit FrmLog(QWidget* padre = nullptr);

    // Click of "&Aceptar". True when the main window was opened.
    bool Aceptar();
    // Click of "&Cancelar": ends the program.
    void Cancelar();

    // True when numbers and dates are written as the program needs them (3.06 as "3.06",
    // "07/03/2010" read as day 7). Tests may replace the check.
    static bool ConfiguracionRegionalCorrecta();
    static void FijarPruebaRegional(std::function<bool()> prueba);

    // A database of the current version made by an earlier build may lack indexes added
    // since (CrearIndicesEsquema's list): the login makes them once, with the progress
    // window when it takes more than a moment. Only the facility's own database when it
    // can be written, never a closed period's archive. True when indexes were made; a
    // failure changes nothing (only speed is at stake) and the next login tries again.
    static bool CompletarIndices(Conexion& db, QWidget* padre = nullptr);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Camino { Actualizacion, Restriccion };
    bool FallarCampo(QLineEdit* caja, const QString& mensaje);
    bool CaminoReportes(Conexion& db, const QString& usuario);
    bool CaminoInstalacion(Conexion& db, const QString& usuario, const QString& clave);
    bool CaminoUsuario(Conexion& db, const QString& usuario, const QString& clave);
    void CargarContexto(Conexion& db, bool ordinario);
    // The road of VersionBaseDatos; false when the login stops here.
    bool CaminoVersion(Conexion& db, bool instalacion, bool soloReportes);
    bool ActualizarAhora(Conexion& db);
    bool CrearPrimeraGestion(Conexion& db);
    void Entrar(Camino camino, bool avisos);
    void MostrarAvisos();
    void MostrarAyuda();

    QLineEdit* txtUsu_ = nullptr;
    QLineEdit* txtCon_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QPointer<QWidget> ayuda_;
};

} // namespace pluva
