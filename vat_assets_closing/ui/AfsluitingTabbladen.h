#pragma once
// The tab sheets of the year-end closing and the period runs of page "&Diversen".

void RegistreerAfsluitingTabbladen();
