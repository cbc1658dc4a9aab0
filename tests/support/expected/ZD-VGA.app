Orvex Application 
Handle: Zed‚ 
Internet Address: zed@keep.example 
First Name: Zack 
Voice Number: 5551234567 
Age: 17 
Previous Affiliations: none 
BBS? n 
BBS name:  
BBS Number:  
BBS NUP:  
VGA ARTIST APPLICATION INFORMATION 
Years doing VGA: 5 
Graphics Programs: deluxe paint 
Resolutions: 320x200 
VGA File Formats: lbm gif 
Number of VGAs in a month: 3 
Handle Abbreviation: ZD 
Comments: hi there 
