#pragma once
// A grid and a record navigator on one table cursor, as the maintenance grids have them.
// The grid's current row is the cursor's row: a move in the grid moves the cursor (leaving
// a row being typed stores it), and a store refused there keeps the cell on the refused
// row. After the navigator's "Toevoegen" the new row is current with its first cell the
// user may edit, and the keyboard is in the grid: "417164300", Return, "NL91ABNA0417164300"
// fill the new row's number and IBAN, never the row selected before.
//
// Typing into a cell starts the row's edit at the first key, as typing into a form's
// field does: the navigator's check mark stores what the cell holds (or tells why not)
// while the cell is still being typed, and its cancel drops the typing with the edit.
// When the row may not be edited now (another workstation changed the field, the
// record's state refuses) the user is told and the typing is dropped.
//
//   RasterKoppelen(DBGridConversieIBAN, QueryConversieIBAN, DBNavigatorConversieIBAN);
//
// Call it again after the grid was given the cursor again (setModel): it replaces the
// coupling made before.

class DBRaster;
class TDBNavigator;
class Tabel;

void RasterKoppelen(DBRaster *raster, Tabel &tabel, TDBNavigator *navigator);
