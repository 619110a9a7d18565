#pragma once
// The process-wide values every window reads: the login context, the window key, the
// stage, the facility's values and the hand-over values between windows. One value for
// the whole run, as the screens expect; set at login and by the windows that own them.
// (A modal window that hands a choice back does it through its receiver (ui/receptores.h)
// or its result, not through these values.)
#include <QDate>
#include <QString>
#include <array>

namespace pluva {

// The values in groups, each written once with its start value; ReiniciarContexto puts the
// whole set back. The names the screens use (VentanaActual, UsuarioActual …) are
// references into these groups, below.

struct DescriptorMenuGrilla {
    int filas = 0;        // data rows of the grid
    int columnas = 0;     // columns of the grid
    QString leyenda;      // colour legend shown in the menu
    QString titulo;       // title of the grid, for its export
    QString dobleClic;    // the columns a double click opens, one per line
};

struct DescriptorIndicador {
    QString SaldoFuente;
    QString PorcentajeValorizado;
    QString PorcentajeUnitario;
    QString PorcentajePromedio;
    QString CostoReferencial;
    QString ConsumoPromedio;
    QString PorcentajeNivel;
    QString PorcentajeLote;
};

inline constexpr int TamanoParametrosReporte = 30;

struct Contexto {
    // ---- window key, stage, versions
    struct {
        QString VentanaActual = QStringLiteral("Mdi");
        int RestriccionActual = 0;
        bool ActualizacionPendiente = false;
        bool WindowsReciente = false;
        int VersionBaseDatos = 0;
        QString VersionSistema = QStringLiteral("0");
    } ventana;

    // ---- the user and preferences
    struct {
        int UsuarioActual = 0;
        QString NombreUsuario;
        // [1]..[6] = AccesoDirecto1..6 ("0" none); [0] unused
        std::array<QString, 7> AccesoDirecto{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                             QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                             QStringLiteral("0")};
        int PreferenciaBusqueda = 0;
        int PreferenciaRelacionados = 0;
        int PreferenciaVencimiento = 0;
        int PreferenciaDisponibilidad = 0;
        int PreferenciaSaldoFuente = 0;
        int PreferenciaCosto = 0;
        int DispensadorUsuario = 0;
        QString NombreDispensadorUsuario;
        int MarcaSts = 0;
    } usuario;

    // ---- period and financing sources
    struct {
        int GestionActual = 0;
        QString NombreFuente1 = QStringLiteral("S");
        QString NombreFuente2 = QStringLiteral("P");
        QString NombreFuente3 = QStringLiteral("V");
        bool ModoGestionCerrada = false;
        QString RutaGestionCerrada;
        // A session that may only read (the reports-only login): the facility database is
        // opened read-only for it, as a closed period's archive is.
        bool SesionSoloLectura = false;
    } gestion;

    // ---- the facility record
    struct {
        std::array<int, 6> ConfiguracionEstablecimiento{};  // elements 1..5 = AdmCt1..AdmCt5
        QString CodigoEstablecimiento;
        QString ClaseEstablecimiento;
        QString NombreEstablecimiento;
        QString MesesMaximo = QStringLiteral("4.5");
        QString MesesMinimo = QStringLiteral("1.5");
        QString NombreDepartamento;
        QString RedSalud;
        QString MunicipioEstablecimiento;
        QString DireccionEstablecimiento;
        QString TelefonoEstablecimiento;
        QString TipoEstablecimiento;
        QString NivelEstablecimiento;
        QString NombreResponsable;
        QDate FechaUltimoIngreso;
        QString HoraUltimoIngreso;
        bool ExisteProgramaServicios = false;
    } establecimiento;

    // ---- hand-over values between windows (pickers, lists, viewers)
    struct {
        int ColumnaBusquedaSuministros = 1;
        int ColumnaBusquedaPrestaciones = 1;
        int ColumnaBusquedaDiagnosticos = 1;
        int ColumnaBusquedaPacientes = 0;
        int MesSeleccionado = 0;
        int IdObservacion = 0;
        int UltimoId = 0;
    } seleccion;

    // ---- pop-up menus
    struct {
        DescriptorMenuGrilla DatosMenuGrilla;
    } menus;

    // ---- printing, export and indicators
    struct {
        std::array<QString, TamanoParametrosReporte> ParametrosReporte{};
        int NumeroRegistros = 0;
        bool ReporteDirecto = false;
        QString TituloExportacion;
        int ContadorAuxiliar = 0;
        QString CodigoKardex, NombreKardex, FormaKardex, ConcentracionKardex, CostoKardex;
        QDate FechaInicioPeriodo, FechaFinPeriodo;
        QDate FechaInventarioInicial;
        QString ObservacionDistribucion;
        DescriptorIndicador ValoresIndicador;
    } reportes;

    // ---- progress window protocol
    struct {
        QString ProgresoTitulo;
        QString ProgresoBarra;
        int ProgresoPorcentaje = 0;
        int ProgresoTotal = 0;
        int ProgresoPasos = 0;
    } progreso;
};

// The values of this run.
inline Contexto ContextoSesion;

// ---- the names the screens use
inline QString& VentanaActual = ContextoSesion.ventana.VentanaActual;
inline int& RestriccionActual = ContextoSesion.ventana.RestriccionActual;
inline bool& ActualizacionPendiente = ContextoSesion.ventana.ActualizacionPendiente;
inline bool& WindowsReciente = ContextoSesion.ventana.WindowsReciente;
inline int& VersionBaseDatos = ContextoSesion.ventana.VersionBaseDatos;
inline QString& VersionSistema = ContextoSesion.ventana.VersionSistema;

inline int& UsuarioActual = ContextoSesion.usuario.UsuarioActual;
inline QString& NombreUsuario = ContextoSesion.usuario.NombreUsuario;
inline std::array<QString, 7>& AccesoDirecto = ContextoSesion.usuario.AccesoDirecto;
inline QString& AccesoDirecto1 = ContextoSesion.usuario.AccesoDirecto[1];
inline QString& AccesoDirecto2 = ContextoSesion.usuario.AccesoDirecto[2];
inline QString& AccesoDirecto3 = ContextoSesion.usuario.AccesoDirecto[3];
inline QString& AccesoDirecto4 = ContextoSesion.usuario.AccesoDirecto[4];
inline QString& AccesoDirecto5 = ContextoSesion.usuario.AccesoDirecto[5];
inline QString& AccesoDirecto6 = ContextoSesion.usuario.AccesoDirecto[6];
inline int& PreferenciaBusqueda = ContextoSesion.usuario.PreferenciaBusqueda;
inline int& PreferenciaRelacionados = ContextoSesion.usuario.PreferenciaRelacionados;
inline int& PreferenciaVencimiento = ContextoSesion.usuario.PreferenciaVencimiento;
inline int& PreferenciaDisponibilidad = ContextoSesion.usuario.PreferenciaDisponibilidad;
inline int& PreferenciaSaldoFuente = ContextoSesion.usuario.PreferenciaSaldoFuente;
inline int& PreferenciaCosto = ContextoSesion.usuario.PreferenciaCosto;
inline int& DispensadorUsuario = ContextoSesion.usuario.DispensadorUsuario;
inline QString& NombreDispensadorUsuario = ContextoSesion.usuario.NombreDispensadorUsuario;
inline int& MarcaSts = ContextoSesion.usuario.MarcaSts;

inline int& GestionActual = ContextoSesion.gestion.GestionActual;
inline QString& NombreFuente1 = ContextoSesion.gestion.NombreFuente1;
inline QString& NombreFuente2 = ContextoSesion.gestion.NombreFuente2;
inline QString& NombreFuente3 = ContextoSesion.gestion.NombreFuente3;
inline bool& ModoGestionCerrada = ContextoSesion.gestion.ModoGestionCerrada;
inline QString& RutaGestionCerrada = ContextoSesion.gestion.RutaGestionCerrada;
inline bool& SesionSoloLectura = ContextoSesion.gestion.SesionSoloLectura;

inline std::array<int, 6>& ConfiguracionEstablecimiento = ContextoSesion.establecimiento.ConfiguracionEstablecimiento;
inline QString& CodigoEstablecimiento = ContextoSesion.establecimiento.CodigoEstablecimiento;
inline QString& ClaseEstablecimiento = ContextoSesion.establecimiento.ClaseEstablecimiento;
inline QString& NombreEstablecimiento = ContextoSesion.establecimiento.NombreEstablecimiento;
inline QString& MesesMaximo = ContextoSesion.establecimiento.MesesMaximo;
inline QString& MesesMinimo = ContextoSesion.establecimiento.MesesMinimo;
inline QString& NombreDepartamento = ContextoSesion.establecimiento.NombreDepartamento;
inline QString& RedSalud = ContextoSesion.establecimiento.RedSalud;
inline QString& MunicipioEstablecimiento = ContextoSesion.establecimiento.MunicipioEstablecimiento;
inline QString& DireccionEstablecimiento = ContextoSesion.establecimiento.DireccionEstablecimiento;
inline QString& TelefonoEstablecimiento = ContextoSesion.establecimiento.TelefonoEstablecimiento;
inline QString& TipoEstablecimiento = ContextoSesion.establecimiento.TipoEstablecimiento;
inline QString& NivelEstablecimiento = ContextoSesion.establecimiento.NivelEstablecimiento;
inline QString& NombreResponsable = ContextoSesion.establecimiento.NombreResponsable;
inline QDate& FechaUltimoIngreso = ContextoSesion.establecimiento.FechaUltimoIngreso;
inline QString& HoraUltimoIngreso = ContextoSesion.establecimiento.HoraUltimoIngreso;
inline bool& ExisteProgramaServicios = ContextoSesion.establecimiento.ExisteProgramaServicios;

inline int& ColumnaBusquedaSuministros = ContextoSesion.seleccion.ColumnaBusquedaSuministros;
inline int& ColumnaBusquedaPrestaciones = ContextoSesion.seleccion.ColumnaBusquedaPrestaciones;
inline int& ColumnaBusquedaDiagnosticos = ContextoSesion.seleccion.ColumnaBusquedaDiagnosticos;
inline int& ColumnaBusquedaPacientes = ContextoSesion.seleccion.ColumnaBusquedaPacientes;
inline int& MesSeleccionado = ContextoSesion.seleccion.MesSeleccionado;
inline int& IdObservacion = ContextoSesion.seleccion.IdObservacion;
inline int& UltimoId = ContextoSesion.seleccion.UltimoId;

inline DescriptorMenuGrilla& DatosMenuGrilla = ContextoSesion.menus.DatosMenuGrilla;

inline std::array<QString, TamanoParametrosReporte>& ParametrosReporte = ContextoSesion.reportes.ParametrosReporte;
inline int& NumeroRegistros = ContextoSesion.reportes.NumeroRegistros;
inline bool& ReporteDirecto = ContextoSesion.reportes.ReporteDirecto;
inline QString& TituloExportacion = ContextoSesion.reportes.TituloExportacion;
inline int& ContadorAuxiliar = ContextoSesion.reportes.ContadorAuxiliar;
inline QString& CodigoKardex = ContextoSesion.reportes.CodigoKardex;
inline QString& NombreKardex = ContextoSesion.reportes.NombreKardex;
inline QString& FormaKardex = ContextoSesion.reportes.FormaKardex;
inline QString& ConcentracionKardex = ContextoSesion.reportes.ConcentracionKardex;
inline QString& CostoKardex = ContextoSesion.reportes.CostoKardex;
inline QDate& FechaInicioPeriodo = ContextoSesion.reportes.FechaInicioPeriodo;
inline QDate& FechaFinPeriodo = ContextoSesion.reportes.FechaFinPeriodo;
inline QDate& FechaInventarioInicial = ContextoSesion.reportes.FechaInventarioInicial;
inline QString& ObservacionDistribucion = ContextoSesion.reportes.ObservacionDistribucion;
inline DescriptorIndicador& ValoresIndicador = ContextoSesion.reportes.ValoresIndicador;

inline QString& ProgresoTitulo = ContextoSesion.progreso.ProgresoTitulo;
inline QString& ProgresoBarra = ContextoSesion.progreso.ProgresoBarra;
inline int& ProgresoPorcentaje = ContextoSesion.progreso.ProgresoPorcentaje;
inline int& ProgresoTotal = ContextoSesion.progreso.ProgresoTotal;
inline int& ProgresoPasos = ContextoSesion.progreso.ProgresoPasos;

// Puts every value back as at program start (used when a new session begins, and by tests).
void ReiniciarContexto();

} // namespace pluva
